// Drawing::read and Drawing::make_new: the ways a drawing comes to be.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dxf/defaults.h"
#include "dxf/file_drawing.h"
#include "dxf/new_drawing.h"
#include "dxf/file_ops.h"

namespace qrv::dxf {

namespace {

class InputFile {
public:
    explicit InputFile(const std::filesystem::path& path) : path_(path), fd_(::open(path.string().c_str(), O_RDONLY | kOpenBytes)) {
        if (fd_ < 0) fail("cannot open");
    }
    ~InputFile() { ::close(fd_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The whole file, read into memory: the drawing keeps its bytes, so that
    // nothing that happens to the file later can change them.
    std::pair<dxf::ByteBuffer, std::size_t> bytes() {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) fail("cannot read");
        if (!S_ISREG(st.st_mode)) throw DxfError(path_, 0, "cannot read: not a regular file");
        auto size = std::size_t(st.st_size);
        dxf::ByteBuffer data(size);
#if defined(_WIN32)
        unsigned parts = 1;
#else
        // A large file is read in parts by several threads: filling fresh
        // memory page by page costs more than the copying itself.
        unsigned parts = size < kParallelFrom ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
#endif
        std::vector<int> errors(parts, 0);
        std::vector<std::size_t> got(parts, 0);
        auto read_part = [&](unsigned i) {
            std::size_t begin = size / parts * i, end = i + 1 == parts ? size : size / parts * (i + 1);
            got[i] = read_range(data.data(), begin, end, errors[i]);
        };
        if (parts == 1) {
            read_part(0);
        } else {
            std::vector<std::jthread> workers;
            for (unsigned i = 0; i < parts; ++i) workers.emplace_back(read_part, i);
        }
        std::size_t total = 0;
        for (unsigned i = 0; i < parts; ++i) {
            errno = errors[i];
            if (errors[i]) fail("cannot read");
            total += got[i];
        }
        if (parts > 1 && total != size) throw DxfError(path_, 0, "cannot read: the file changed while it was read");
        return {std::move(data), total};
    }

private:
    static constexpr std::size_t kParallelFrom = std::size_t(1) << 20;

    // Bytes [begin, end) of the file into out + begin; how many were read
    // (fewer when the file is shorter), with `error` set on failure.
    std::size_t read_range(char* out, std::size_t begin, std::size_t end, int& error) const {
        std::size_t at = begin;
        while (at < end) {
#if defined(_WIN32)
            auto n = ::read(fd_, out + at, unsigned(std::min<std::size_t>(end - at, 1u << 30)));
#else
            auto n = ::pread(fd_, out + at, end - at, off_t(at));
#endif
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = errno;
                break;
            }
            if (n == 0) break;
            at += std::size_t(n);
        }
        return at - begin;
    }

    [[noreturn]] void fail(const char* what) { throw DxfError(path_, 0, std::string(what) + ": " + std::strerror(errno)); }

    std::filesystem::path path_;
    int fd_;
};

}  // namespace

std::unique_ptr<Drawing> Drawing::make_new(std::filesystem::path path) {
    auto drawing = std::make_unique<DxfDrawing>(dxf::load_store(dxf::new_drawing_text(), std::move(path)));
    drawing->mark_opened();
    return drawing;
}

std::unique_ptr<Drawing> Drawing::read(const std::filesystem::path& path) {
    auto [bytes, size] = InputFile(path).bytes();
    auto drawing = std::make_unique<DxfDrawing>(dxf::load_store(std::move(bytes), size, path));
    dxf::supply_defaults(*drawing);
    drawing->mark_opened();
    return drawing;
}

}  // namespace qrv::dxf
