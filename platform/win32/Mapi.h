#pragma once
// Simple MAPI as a program sees it: the message, recipient and file descriptions and the
// type of MAPISendMail, which a program looks up in the MAPI library it loads at run time
// (DynamicLibrary.h). Texts are 8-bit, in the ANSI code page; a null text is no text. There
// is no MAPI library on this platform: one comes only from the configured system folder.
#include <cstdint>

#include "platform/win32/Win32Types.h"

// The calling convention of the Simple MAPI functions: stdcall in 32-bit Windows programs.
#if defined(_WIN32) && defined(__i386__)
#define VKOZRL_MAPI_CALL __stdcall
#else
#define VKOZRL_MAPI_CALL
#endif

namespace win32 {

using ULONG = std::uint32_t;
using FLAGS = ULONG;
using LHANDLE = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;

// Recipient classes.
inline constexpr ULONG MAPI_ORIG = 0;
inline constexpr ULONG MAPI_TO = 1;
inline constexpr ULONG MAPI_CC = 2;
inline constexpr ULONG MAPI_BCC = 3;

// Flags of MAPISendMail: the mail program may ask the user to log on, and shows the message
// for the user to send or cancel.
inline constexpr FLAGS MAPI_LOGON_UI = 0x00000001;
inline constexpr FLAGS MAPI_DIALOG = 0x00000008;

// A file description's position that places the attachment nowhere in the text.
inline constexpr ULONG MAPI_NO_POSITION = 0xFFFFFFFF;

// Results of MAPISendMail (a few of them).
inline constexpr ULONG SUCCESS_SUCCESS = 0;
inline constexpr ULONG MAPI_USER_ABORT = 1;
inline constexpr ULONG MAPI_E_FAILURE = 2;
inline constexpr ULONG MAPI_E_LOGIN_FAILURE = 3;
inline constexpr ULONG MAPI_E_ATTACHMENT_NOT_FOUND = 11;

struct MapiRecipDesc {
  ULONG ulReserved;
  ULONG ulRecipClass;
  char* lpszName;
  char* lpszAddress;  // "SMTP:" and the address
  ULONG ulEIDSize;
  void* lpEntryID;
};

struct MapiFileDesc {
  ULONG ulReserved;
  ULONG flFlags;
  ULONG nPosition;
  char* lpszPathName;
  char* lpszFileName;  // null: the name of the path
  void* lpFileType;
};

struct MapiMessage {
  ULONG ulReserved;
  char* lpszSubject;
  char* lpszNoteText;
  char* lpszMessageType;
  char* lpszDateReceived;
  char* lpszConversationID;
  FLAGS flFlags;
  MapiRecipDesc* lpOriginator;
  ULONG nRecipCount;
  MapiRecipDesc* lpRecips;
  ULONG nFileCount;
  MapiFileDesc* lpFiles;
};

// MAPISendMail(session, parent window, message, flags, reserved): a MAPI result. On this
// platform the library's functions use the C calling convention.
using LPMAPISENDMAIL = ULONG(VKOZRL_MAPI_CALL*)(LHANDLE lhSession, ULONG_PTR ulUIParam, MapiMessage* lpMessage,
                                                FLAGS flFlags, ULONG ulReserved);

}  // namespace win32
