#pragma once
// A shared library built as the web engine's library is: without run-time type information,
// without the sanitizers, and defining for itself the standard library's inline functions it
// uses (tests/CMakeLists.txt, vkozrl_library_without_rtti).

extern "C" {

// Gives up the last owner of a shared object while a weak pointer still watches it, as the
// engine's JavaScript machine does when it goes away; true when the object is gone after.
bool LibraryWithoutRTTIReleaseWatchedObject();
}
