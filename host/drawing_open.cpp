// Drawing::read and Drawing::make_new: the ways a drawing comes to be.
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "drawing_dxf.h"
#include "dxf_new_drawing.h"
#include "platform_file.h"

namespace qrv {

namespace {

class InputFile {
public:
    explicit InputFile(const std::filesystem::path& path) : path_(path), fd_(::open(path.string().c_str(), O_RDONLY | platform::kOpenBytes)) {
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
        std::size_t got = 0;
        while (got < size) {
            ssize_t n = ::read(fd_, data.data() + got, size - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail("cannot read");
            if (n == 0) break;  // the file shrank meanwhile
            got += std::size_t(n);
        }
        return {std::move(data), got};
    }

private:
    [[noreturn]] void fail(const char* what) { throw DxfError(path_, 0, std::string(what) + ": " + std::strerror(errno)); }

    std::filesystem::path path_;
    int fd_;
};

}  // namespace

std::unique_ptr<Drawing> Drawing::make_new(std::filesystem::path path) {
    return std::make_unique<DxfDrawing>(dxf::load_store(dxf::new_drawing_text(), std::move(path)));
}

std::unique_ptr<Drawing> Drawing::read(const std::filesystem::path& path) {
    auto [bytes, size] = InputFile(path).bytes();
    return std::make_unique<DxfDrawing>(dxf::load_store(std::move(bytes), size, path));
}

}  // namespace qrv
