/*
 * Checks how a failed save is put into words: an errno value becomes an IoStatus, and that status
 * becomes a message. One table runs both steps together, the other feeds status numbers straight
 * into the second.
 */
#include "files/file_status.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kestrova {
namespace {

TEST(SaveStatus, SystemErrorsMapToTheirMessages) {
    struct Case {
        int error;
        std::string_view message;
    };
    const Case cases[] = {
        {ENOSPC, "Disk write error"},
        {EDQUOT, "Disk write error"},
        {EROFS, "Disk is write-protected"},
        {EACCES, "I/O Error"},
        {ENOENT, "I/O Error"},
        {ENOTDIR, "I/O Error"},
        {EMFILE, "I/O Error"},
        {EIO, "I/O Error"},
    };
    for (const auto& c : cases) {
        const IoStatus status = StatusFromErrno(c.error);
        // Checked apart from the text, since an error taken for ioOk would pass as a successful
        // save.
        EXPECT_NE(status, ioOk) << c.error;
        EXPECT_EQ(SaveStatusMessage(status), c.message) << c.error;
    }
    EXPECT_EQ(StatusFromErrno(0), ioOk);
}

TEST(SaveStatus, TableOfMessages) {
    struct Case {
        IoStatus status;
        std::string_view message;
    };
    // Codes without a text of their own get the general one, such as 151 between 150 and 152.
    const Case cases[] = {
        {100, "Incompatible file"},
        {101, "Disk write error"},
        {150, "Disk is write-protected"},
        {152, "Drive Not ready"},
        {154, "CRC error in data"},
        {156, "Disk Seek error"},
        {160, "Device write fault"},
        {161, "Device read fault"},
        {162, "Hardware failure"},
        {2, "I/O Error"},
        {5, "I/O Error"},
        {151, "I/O Error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveStatusMessage(c.status), c.message) << c.status;
}

} // namespace
} // namespace kestrova
