#pragma once
// The functions that a setup program loads from the Brantel library and calls by name.
//
// Every text argument is a counted 8-bit string of the run-time library (CountedString.h);
// a null pointer is the empty string. The library only reads these strings: it neither
// changes their text or reference count nor keeps or frees them. File names are text of the
// ANSI code page, as the system's ANSI file functions read them, and may be absolute or
// relative to the current folder. No call keeps state for the next one, and none lets an
// exception escape: every failure ends in the result given below.
#include <cstdint>

#if defined(__i386__)
#define BRANTEL_CALL __attribute__((stdcall))  // the Windows exported-function convention
#else
#define BRANTEL_CALL  // the platform has one calling convention
#endif
#if defined(_WIN32)
#define BRANTEL_EXPORT extern "C"  // Brantel.def names what Brantel.dll exports
#else
#define BRANTEL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Runs Compiler with Arguments in Folder and appends what it printed to LogFile.
// 0 compiled, 1 not started, 2 fatal error, 3 log not written, 4 refused by the compiler's
// edition, 6 build failed (CompilerRunner.h); any other failure gives 1.
BRANTEL_EXPORT std::int32_t BRANTEL_CALL VKOCompile(const char* Compiler, const char* Arguments, const char* Folder,
                                                    const char* LogFile);

// 1 when Compiler answers (or is no "DCC" command), else 0. Reserved is not read.
BRANTEL_EXPORT std::int32_t BRANTEL_CALL VKOCompilerTest(const char* Compiler, const char* Folder,
                                                         const char* Reserved);

// Add Folder to, or remove it from, the machine search path (SearchPath.h). No result.
BRANTEL_EXPORT void BRANTEL_CALL VKOAddPath(const char* Folder);
BRANTEL_EXPORT void BRANTEL_CALL VKORemovePath(const char* Folder);

// Encrypt or decrypt FileName in place with Password (FileEncryption.h): 1 done, 0 failed.
// The file format is kept for compatibility and gives no real protection.
BRANTEL_EXPORT std::int32_t BRANTEL_CALL VKOEncrypt(const char* Password, const char* FileName);
BRANTEL_EXPORT std::int32_t BRANTEL_CALL VKODecrypt(const char* Password, const char* FileName);

// Stores in *Result the decrypted content of FileName as a counted string, or nullptr (the
// empty string) on failure; the file is not changed. The string belongs to the library:
// its reference count is -1, so the caller's run-time library treats it as a constant
// (never frees it, copies it before changing it). It stays valid until the next
// VKODecryptStr call on the same thread. The string *Result held before is not released
// (it belongs to the caller's memory manager): pass an empty variable. A null Result is
// ignored.
BRANTEL_EXPORT void BRANTEL_CALL VKODecryptStr(char** Result, const char* Password, const char* FileName);

// Encrypts every file matching Mask (wildcards * and ? in its last part); folders are
// skipped. 1 when every matching file was encrypted (also when nothing matches), else 0.
BRANTEL_EXPORT std::uint8_t BRANTEL_CALL VKOEncryptFiles(const char* Password, const char* Mask);

// Compares the calendar day of the web file at URL (http or https; its Last-Modified date as
// the server gives it, now without one) with that of FileName's last change (WebChecks.h):
// 1 the web file's day is later, 0 the same day, -1 earlier, 2 no date could be had (no
// answer, a status other than 2xx, no local file).
BRANTEL_EXPORT std::int32_t BRANTEL_CALL VKOUrlFileDateCompare(const char* URL, const char* FileName);
// 1 when the echo endpoint named by the registry setting (WebChecks.h) answers the computer's
// name reversed, 0 when the user works offline, no endpoint is set, or it does not answer so.
// Pumps the calling thread's window messages while it waits.
BRANTEL_EXPORT std::int32_t BRANTEL_CALL VKOInternetConnection();

// Appends Line and a carriage return and line feed to FileName, creating the file (not its
// folder) when missing. 1 written, 0 failed.
BRANTEL_EXPORT std::int32_t BRANTEL_CALL VKOLog(const char* FileName, const char* Line);
