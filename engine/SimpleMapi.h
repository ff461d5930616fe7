#pragma once

#include <QtGlobal>

// The three Simple MAPI functions with the standard's records, standing in for the mail
// system's library. The mail system here is the local sendmail program
// (platform::sendmailProgram()):
// - logging on succeeds when that program exists and can be run, else the result is 1,
//   as on a system without Simple MAPI (LetzteUrsache names the program);
// - sending builds the message as MIME and hands it to the program on standard input,
//   with the addresses after "--" (never through a shell). The program leads a process
//   group of its own; when it has not taken the message within EmailFrist(), or at once
//   when the sending is aborted (EmailAbbrechen), the whole group is ended.
// Texts are UTF-8, paths in the file system's encoding. No dialog is ever shown.
namespace mapi {

using LHANDLE = quintptr;

// Result codes of the standard.
enum : quint32 {
    SUCCESS_SUCCESS = 0,
    MAPI_USER_ABORT = 1,
    MAPI_E_FAILURE = 2,
    MAPI_E_ATTACHMENT_NOT_FOUND = 11,
    MAPI_E_ATTACHMENT_OPEN_FAILURE = 12,
    MAPI_E_INVALID_SESSION = 19,
    MAPI_E_INVALID_RECIPS = 25,
    MAPI_E_NOT_SUPPORTED = 26,
};

// Flags and recipient classes of the standard.
enum : quint32 {
    MAPI_LOGON_UI = 0x1,
    MAPI_NEW_SESSION = 0x2,
    MAPI_DIALOG = 0x8,
    MAPI_ORIG = 0,
    MAPI_TO = 1,
    MAPI_CC = 2,
    MAPI_BCC = 3,
};

struct MapiRecipDesc {
    quint32 ulReserved;
    quint32 ulRecipClass;
    const char *lpszName;
    const char *lpszAddress; // "SMTP:" and the address text
    quint32 ulEIDSize;
    const void *lpEntryID;
};

struct MapiFileDesc {
    quint32 ulReserved;
    quint32 flFlags;
    quint32 nPosition; // 0xFFFFFFFF: not placed in the text
    const char *lpszPathName;
    const char *lpszFileName; // the name the recipient sees; the path's file name when null
    const void *lpFileType;
};

struct MapiMessage {
    quint32 ulReserved;
    const char *lpszSubject;
    const char *lpszNoteText;
    const char *lpszMessageType;
    const char *lpszDateReceived;
    const char *lpszConversationID;
    quint32 flFlags;
    const MapiRecipDesc *lpOriginator;
    quint32 nRecipCount;
    const MapiRecipDesc *lpRecips;
    quint32 nFileCount;
    const MapiFileDesc *lpFiles;
};

quint32 MAPILogon(quintptr ulUIParam, const char *lpszProfileName, const char *lpszPassword,
                  quint32 flFlags, quint32 ulReserved, LHANDLE *lplhSession);

// Sends the message: 0 when sendmail took it; MAPI_E_INVALID_SESSION for a handle that is
// not logged on; MAPI_E_INVALID_RECIPS when the recipients hold no address, or one that
// AdressFehler refuses (LetzteUrsache names it; sendmail is not started);
// MAPI_E_ATTACHMENT_NOT_FOUND / _OPEN_FAILURE for a file that is missing or cannot be
// read; MAPI_E_FAILURE when sendmail cannot be started or does not end with 0.
quint32 MAPISendMail(LHANDLE lhSession, quintptr ulUIParam, const MapiMessage *lpMessage,
                     quint32 flFlags, quint32 ulReserved);

quint32 MAPILogoff(LHANDLE lhSession, quintptr ulUIParam, quint32 flFlags, quint32 ulReserved);

// The cause of the last failure of MAPILogon or MAPISendMail on this thread in words,
// where the standard's code does not tell it: the sendmail program is missing (logon
// result 1), cannot be started, or did not take the message within EmailFrist() or before
// the sending was aborted (result 2). Empty otherwise.
QString LetzteUrsache();

} // namespace mapi
