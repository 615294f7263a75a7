// file_ops.cpp - rename(2) and fsync(2) here, MoveFileEx and _commit
// on Windows.
#include "dxf/file_ops.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <unistd.h>
#if defined(_WIN32)
#  include <io.h>
#endif

#include "dxf/windows_api.h"

namespace qrv::dxf {

#if defined(_WIN32)

void write_bytes_as_they_are(int fd) { _setmode(fd, _O_BINARY); }

int replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    // Windows failures are folded into errno values so that a caller handles one set on either
    // platform; a code not listed here comes out as EIO.
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_DISK_FULL: return ENOSPC;
    default: return EIO;
    }
}

int sync_file(int fd) { return ::_commit(fd) == 0 ? 0 : errno; }

void start_writeback(int, std::uint64_t, std::uint64_t) {}

int sync_folder(const std::filesystem::path&) { return 0; }

#else

void write_bytes_as_they_are(int) {}

int replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int sync_file(int fd) {
    // A signal can interrupt fsync before it is done, so EINTR means ask again; another error ends
    // the loop.
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

void start_writeback(int fd, std::uint64_t from, std::uint64_t size) {
#if defined(__linux__)
    // Errors are the final sync's to report.
    (void)::sync_file_range(fd, off_t(from), off_t(size), SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
    (void)from;
    (void)size;
#endif
}

int sync_folder(const std::filesystem::path& folder) {
    // An empty path, which is what parent_path() gives for a bare file name, means the current
    // folder. O_DIRECTORY makes a path that is not a folder fail here.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = sync_file(fd);
    ::close(fd);
    // Some file systems keep no folder data of their own to sync.
    return error == EINVAL || error == ENOTSUP ? 0 : error;
}

#endif

namespace {

// Closes the descriptor when it goes.
struct Fd {
    int fd;
    ~Fd() {
        // A failed open leaves a negative number here, which must not be closed.
        if (fd >= 0) ::close(fd);
    }
};

int copy_bytes(int from, int to) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        // write() may take fewer bytes than it is offered: with 100 read and 60 taken, the next
        // round offers the 40 from buffer + 60.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            // A write that takes nothing would repeat this loop for ever, so it ends as a full
            // disk.
            if (put <= 0) return put < 0 ? errno : ENOSPC;
            done += put;
        }
    }
}

// Reserves the room of `size` bytes in the file; file systems that cannot
// reserve it are left to find a full disk while writing.
int reserve(int fd, off_t size) {
#if defined(__linux__)
    // posix_fallocate returns its error instead of setting errno. A size of 0 gives EINVAL, so an
    // empty source passes as well.
    const int error = ::posix_fallocate(fd, 0, size);
    return error == EINVAL || error == EOPNOTSUPP ? 0 : error;
#else
    (void)fd;
    (void)size;
    return 0;
#endif
}

}  // namespace

WriteOver write_over(const std::filesystem::path& from, const std::filesystem::path& to) {
    const Fd in{::open(from.string().c_str(), O_RDONLY | kOpenBytes)};
    if (in.fd < 0) return {errno, false};
    struct stat size {};
    if (::fstat(in.fd, &size) != 0) return {errno, false};
    // Opened without O_TRUNC: the old bytes must still be there if the room cannot be reserved.
    const Fd out{::open(to.string().c_str(), O_WRONLY | kOpenBytes)};
    if (out.fd < 0) return {errno, false};
    if (int error = reserve(out.fd, size.st_size)) return {error, false};
    if (int error = copy_bytes(in.fd, out.fd)) return {error, true};
    // Reserving and copying do not shorten the file: 6 new bytes over 10 old ones leave 4 to cut
    // off here.
    if (::ftruncate(out.fd, size.st_size) != 0) return {errno, true};
    if (int error = sync_file(out.fd)) return {error, true};
    return {};
}

}  // namespace qrv::dxf
