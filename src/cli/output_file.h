// Where a command's --output goes: standard output for "-", a device or pipe written
// directly, or a regular file replaced atomically (a temporary file beside it, renamed over
// it only when the command succeeded), so a failed or refused run leaves it as it was.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace kestrova::cli {

// A file's identity: two names are one file when both match.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> IdentityOf(const std::string& path);

// A buffered stream buffer that writes to a descriptor it does not own; a failed write
// puts the stream in its bad state and keeps errno's reason.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd);
    int Error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    bool Drain();
    int fd_;
    int error_ = 0;
    std::vector<char> buffer_;
};

class OutputFile {
public:
    enum class Kind : std::uint8_t { Standard, Direct, Replace };

    // Looks at the destination without changing anything. `standardOutFd` is the
    // descriptor behind standard output (-1 when unknown).
    static OutputFile Resolve(const std::string& path, int standardOutFd);

    // The existing regular file that the output would replace or write into, if any.
    const std::optional<FileIdentity>& Replaces() const { return replaces_; }

    // Opens the destination: the descriptor of a device, or the temporary file. Returns
    // the reason when it cannot be opened.
    std::optional<std::string> Open();
    // The stream to write: `standardOut` for "-".
    std::ostream& Stream(std::ostream& standardOut);
    // Flushes and, with keep, puts a replacement in place; without keep a replacement is
    // dropped and the old file stays. Returns the reason when the output failed.
    std::optional<std::string> Finish(std::ostream& standardOut, bool keep);

    OutputFile(OutputFile&&) noexcept;
    OutputFile& operator=(OutputFile&&) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

private:
    OutputFile() = default;
    void CloseDescriptor();

    Kind kind_ = Kind::Standard;
    std::string path_;   // as given
    std::string target_; // Replace: the file to replace, links followed
    std::optional<FileIdentity> replaces_;
    std::optional<mode_t> existingMode_;
    int dupFrom_ = -1; // Direct: a /dev/fd/N name writes to descriptor N itself
    int fd_ = -1;
    bool ownsFd_ = false;
    std::string temp_;
    std::unique_ptr<DescriptorBuffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

} // namespace kestrova::cli
