#pragma once
// A module's start-up, run once when the program starts, before main, wherever the module is
// part of the program: RTL_MODULE_STARTUP(name, function) in one .cpp file of the module,
// and `STARTUP name` in its folder's vkozrl_library call. That call makes every program
// linking the library ask the linker for the symbol vkozrl_startup_<name> (-u), so the
// object file holding the start-up is linked from the static library even when nothing
// else in it is used.
//
// The start-up may only touch state that is ready before any constructor runs: counters,
// pointers, and service slots and registries reached through functions (local statics).
#define RTL_MODULE_STARTUP(Name, Function)                                      \
  extern "C" [[gnu::used]] const char vkozrl_startup_##Name = 0;                 \
  namespace {                                                                  \
  [[maybe_unused]] const bool kModuleStarted_##Name = ((void)(Function)(), true); \
  }
