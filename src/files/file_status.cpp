// DOS-style file status codes and the messages the program shows for them.
#include "files/file_status.h"

#include <cerrno>

namespace kestrova {

// Several errno values share one status, so the exact cause cannot be recovered from the result.
// An errno not listed, such as EIO, becomes ioOtherError.
IoStatus StatusFromErrno(int error) {
    switch (error) {
    case 0:
        return ioOk;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ioDiskWriteError;
    case EROFS:
        return ioWriteProtected;
    case ENOENT:
        return ioFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ioPathNotFound;
    case EMFILE:
    case ENFILE:
        return ioTooManyOpenFiles;
    case EEXIST:
        return ioFileExists;
    case EACCES:
    case EPERM:
    // A directory counts as access denied, the same status ReadLastRecord in results_check.cpp
    // gives one.
    case EISDIR:
    case ETXTBSY:
        return ioAccessDenied;
    default:
        return ioOtherError;
    }
}

// ENOSPC arrives as 101 and reads "Disk write error"; ENOENT arrives as 2 and falls to the
// default. So would ioOk, hence the non-zero precondition.
std::string_view SaveStatusMessage(IoStatus status) {
    switch (status) {
    case ioDiskReadError:
        return "Incompatible file";
    case ioDiskWriteError:
        return "Disk write error";
    case ioWriteProtected:
        return "Disk is write-protected";
    case ioDriveNotReady:
        return "Drive Not ready";
    case ioCrcError:
        return "CRC error in data";
    case ioSeekError:
        return "Disk Seek error";
    case ioDeviceWriteFault:
        return "Device write fault";
    case ioDeviceReadFault:
        return "Device read fault";
    case ioHardwareFailure:
        return "Hardware failure";
    // Only the refused link gets this wording; plain ioAccessDenied (5) reads "I/O Error".
    case ioLinkRefused:
        return "Access Denied";
    default:
        return "I/O Error";
    }
}

} // namespace kestrova
