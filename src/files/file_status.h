// File status codes in the DOS convention and the messages the program shows for them.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrova {

using IoStatus = std::uint16_t;

inline constexpr IoStatus ioOk = 0;
inline constexpr IoStatus ioOtherError = 1; // no DOS counterpart
inline constexpr IoStatus ioFileNotFound = 2;
inline constexpr IoStatus ioPathNotFound = 3;
inline constexpr IoStatus ioTooManyOpenFiles = 4;
inline constexpr IoStatus ioAccessDenied = 5;
inline constexpr IoStatus ioFileExists = 80;
inline constexpr IoStatus ioDiskReadError = 100;
inline constexpr IoStatus ioDiskWriteError = 101;
inline constexpr IoStatus ioWriteProtected = 150;
inline constexpr IoStatus ioDriveNotReady = 152;
inline constexpr IoStatus ioCrcError = 154;
inline constexpr IoStatus ioSeekError = 156;
inline constexpr IoStatus ioDeviceWriteFault = 160;
inline constexpr IoStatus ioDeviceReadFault = 161;
inline constexpr IoStatus ioHardwareFailure = 162;
// No DOS counterpart: Save met another user's symbolic link in a directory anyone may
// write to, and does not follow it into a file that is not the user's.
inline constexpr IoStatus ioLinkRefused = 205;

// The status a failed system call's errno stands for: a full disk or quota is a disk
// write error, a read-only file system is write-protected, the rest keep their DOS
// meaning (not found, access denied ...) and show as "I/O Error".
IoStatus StatusFromErrno(int error);

// The Save message for a non-zero status.
std::string_view SaveStatusMessage(IoStatus status);

} // namespace kestrova
