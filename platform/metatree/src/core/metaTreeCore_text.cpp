// Neutral text in and out of the meta tree service: loading and parsing, saving and rendering,
// and the token text of one node. Files are replaced whole or not at all.
#include "core/internal/neutralTextParserC.h"
#include "core/internal/neutralTextWriterC.h"
#include "core/internal/treeStoreC.h"
#include "core/metaTreeCore.h"
#include "core/textCodec.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace metatree {

namespace {

bool failWith(const std::string& what) {
    setLastError(0, 0, what);
    return false;
}

bool failWithErrno(const char* what) {
    return failWith(std::string(what) + ": " + std::strerror(errno));
}

// Opens the file for reading, or records why it cannot be read and returns -1. Opens without
// blocking, so a FIFO or device in the file's place cannot hang the caller, and refuses
// anything that is not a regular file; `size` is its size as reported (files of /proc and the
// like report 0: the reader reads on to the end whatever it says).
int openForReading(const std::filesystem::path& path, std::uint64_t* size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        failWithErrno("cannot open the file");
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        failWith("cannot read the file: not a regular file");
        return -1;
    }
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (static_cast<std::uint64_t>(info.st_size) > neutralTextParserC::kMaxTextBytes) {
        ::close(fd);
        failWith("a file larger than 2 GiB");
        return -1;
    }
    *size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

bool writeAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Hands the parts of a rendering to a file descriptor.
class descriptorSinkC : public textSinkC {
public:
    explicit descriptorSinkC(int fd) : m_fd(fd) {}
    bool put(std::string_view part) override {
        m_isWritten = writeAll(m_fd, part);
        m_errno = m_isWritten ? 0 : errno;
        return m_isWritten;
    }
    // False, with the error number of the write, after a refused part.
    bool isWritten() const { return m_isWritten; }
    int error() const { return m_errno; }

private:
    int m_fd;
    bool m_isWritten = true;
    int m_errno = 0;
};

// Hands the parts of a rendering to a caller's function.
class functionSinkC : public textSinkC {
public:
    explicit functionSinkC(const std::function<bool(std::string_view)>& put) : m_put(put) {}
    bool put(std::string_view part) override { return m_put(part); }

private:
    const std::function<bool(std::string_view)>& m_put;
};

// Streams the rendering of the node (index of a live node) into a file, a part at a time. On a
// refused tree the writer's error is kept; on a failed write errno says why.
enum class streamE { Written, Refused, WriteFailed };
streamE streamRendering(std::uint32_t index, std::uint32_t mode, int fd) {
    const treeStoreC& store = treeStoreC::instance();
    descriptorSinkC sink(fd);
    std::string buffer;
    bool withFollowing = store.at(index).parent == 0;
    if (neutralTextWriterC::write(index, withFollowing, mode, buffer, sink)) {
        return streamE::Written;
    }
    if (sink.isWritten()) {
        return streamE::Refused;
    }
    errno = sink.error();
    return streamE::WriteFailed;
}

// Writes the rendering beside the file under a temporary name and renames it over the file, so
// a failure part way leaves the old file as it was. A symbolic link is followed, not replaced.
bool replaceFile(const std::filesystem::path& path, std::uint32_t index, std::uint32_t mode) {
    static std::atomic<std::uint32_t> s_counter{0};
    std::error_code error;
    std::filesystem::path target =
        std::filesystem::exists(path, error) ? std::filesystem::canonical(path, error) : path;
    if (error) {
        target = path;
    }
    std::string temporary = target.string() + ".~" + std::to_string(::getpid()) + "." +
                            std::to_string(s_counter.fetch_add(1));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return failWithErrno("cannot write the file");
    }
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        (void)::fchmod(fd, existing.st_mode & 07777); // keep the old file's permissions
    }
    streamE streamed = streamRendering(index, mode, fd);
    bool isWritten = streamed == streamE::Written;
    int writeErrno = errno;
    if (::close(fd) != 0 && isWritten) {
        isWritten = false;
        writeErrno = errno;
    }
    if (isWritten && ::rename(temporary.c_str(), target.c_str()) == 0) {
        return true;
    }
    writeErrno = isWritten ? errno : writeErrno;
    ::unlink(temporary.c_str());
    if (streamed == streamE::Refused) {
        return false; // the writer said why
    }
    errno = writeErrno;
    return failWithErrno("cannot write the file");
}

} // namespace

nodeHandleT loadFile(const std::filesystem::path& path, std::uint64_t nodeBudget) {
    clearLastError();
    std::uint64_t size = 0;
    int fd = openForReading(path, &size);
    if (fd < 0) {
        return 0;
    }
    nodeHandleT root = neutralTextParserC::parseFile(fd, size, nodeBudget);
    ::close(fd);
    return root;
}

nodeHandleT parseText(std::u16string_view text, std::uint64_t nodeBudget) {
    if (text.size() > neutralTextParserC::kMaxTextBytes) {
        setLastError(0, 0, "a text larger than 2 GiB");
        return 0;
    }
    return neutralTextParserC::parse(toUtf8(text), nodeBudget);
}

nodeHandleT parseUtf8(std::string_view text, std::uint64_t nodeBudget) {
    return neutralTextParserC::parse(text, nodeBudget);
}

bool renderUtf8(nodeHandleT node, std::string& text, std::uint32_t mode) {
    clearLastError();
    const treeStoreC& store = treeStoreC::instance();
    std::uint32_t index = store.indexOf(node);
    if (index == 0) {
        return failWith("no node to write");
    }
    // The rendering grows in a per-thread buffer that keeps its size between calls, so a large
    // tree pays for its text once instead of for every growth of the caller's string.
    constexpr std::size_t kKeptBuffer = std::size_t{256} << 20;
    thread_local std::string t_buffer;
    t_buffer.clear();
    // A node without parent stands for the chain it heads, as a file holds a chain.
    bool withFollowing = store.at(index).parent == 0;
    bool isWritten = neutralTextWriterC::write(index, withFollowing, mode, t_buffer);
    if (isWritten) {
        text.append(t_buffer);
    }
    if (t_buffer.capacity() > kKeptBuffer) {
        std::string().swap(t_buffer);
    }
    return isWritten;
}

std::int32_t saveFile(nodeHandleT node, const std::filesystem::path& path, std::uint32_t mode,
                      std::int32_t /*flag: reserved*/) {
    clearLastError();
    std::uint32_t index = treeStoreC::instance().indexOf(node);
    if (index == 0) {
        failWith("no node to write");
        return 0;
    }
    return replaceFile(path, index, mode) ? 1 : 0;
}

bool renderUtf8Parts(nodeHandleT node, std::uint32_t mode,
                     const std::function<bool(std::string_view)>& put) {
    clearLastError();
    const treeStoreC& store = treeStoreC::instance();
    std::uint32_t index = store.indexOf(node);
    if (index == 0) {
        return failWith("no node to write");
    }
    functionSinkC sink(put);
    std::string buffer;
    bool withFollowing = store.at(index).parent == 0;
    return neutralTextWriterC::write(index, withFollowing, mode, buffer, sink);
}

std::u16string writeText(nodeHandleT node, std::uint32_t mode, std::int32_t /*flag*/) {
    std::string text;
    if (!renderUtf8(node, text, mode)) {
        return std::u16string();
    }
    return fromUtf8(text);
}

bool renderText(nodeHandleT node, std::u16string& text, std::uint32_t mode, std::int32_t /*flag*/) {
    std::string rendered;
    if (!renderUtf8(node, rendered, mode)) {
        return false;
    }
    text += fromUtf8(rendered);
    return true;
}

bool writeTokenText(nodeHandleT node, std::u16string& text) {
    clearLastError();
    const treeStoreC& store = treeStoreC::instance();
    std::uint32_t index = store.indexOf(node);
    if (index == 0) {
        return failWith("no node to write");
    }
    std::string token;
    if (!neutralTextWriterC::writeToken(index, token)) {
        return false;
    }
    text += fromUtf8(token);
    return true;
}

} // namespace metatree
