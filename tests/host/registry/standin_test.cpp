// The registry stand-in: its default table, REGEDIT4 files, and the Windows
// rules of RegQueryValueExA about sizes and types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/registry/registry.h"
#include "host/session.h"
#include "shell/host.h"
#include "tests/support/scratch_path.h"

namespace {

// kProductKey is relative to SOFTWARE, so it can be joined to it here or opened from a SOFTWARE
// handle.
const std::string kProductPath = std::string("SOFTWARE\\") + qrv::kProductKey;

// What one read gave. After ERROR_MORE_DATA, size is the room needed and can be larger than data.
struct Read {
    LONG status = ERROR_SUCCESS;
    DWORD type = REG_NONE;
    DWORD size = 0;
    std::vector<BYTE> data;
    // Drops the last byte as the closing NUL, so it suits text values only; a DWORD would lose one
    // of its four bytes.
    std::string text() const { return data.empty() ? "" : std::string(data.begin(), data.end() - 1); }
};

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = qrv::test::scratch_path("registry").replace_extension(".reg");
    }
    // A test that never called load() has no file here; remove() then just returns false.
    void TearDown() override { std::filesystem::remove(file_); }

    void load(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the next line reads it. Binary mode keeps each \r\n as written.
        std::ofstream(file_, std::ios::binary) << text;
        qrv::load_registry_file(session_, file_);
    }

    // One value of a key below HKEY_LOCAL_MACHINE, read with a buffer of `room` bytes.
    static Read read(const std::string& key_path, const char* name, DWORD room = 256) {
        HKEY key = nullptr;
        LONG opened = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key_path.c_str(), 0, KEY_READ, &key);
        Read result;
        result.status = opened;
        if (opened != ERROR_SUCCESS) return result;
        // A fill value that lets a test see whether a failed query wrote to the buffer.
        result.data.assign(room, 0xEE);
        result.size = room;
        result.status = RegQueryValueExA(key, name, nullptr, &result.type, result.data.data(), &result.size);
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        // On success only the bytes of the value are kept. On failure the buffer keeps its full
        // length, so its fill can be checked.
        if (result.status == ERROR_SUCCESS) result.data.resize(result.size);
        return result;
    }

    // The registry calls take no session, yet they answer from this one: a folder or table set in
    // it is what read() finds.
    qrv::Session session_;
    std::filesystem::path file_;
};

TEST_F(Registry, TheDefaultTableNamesTheFolderOfTheProgram) {
    Read folder = read(kProductPath, "Installation folder");
    ASSERT_EQ(folder.status, ERROR_SUCCESS);
    EXPECT_EQ(folder.type, REG_SZ);
    EXPECT_EQ(folder.size, folder.text().size() + 1);  // with its NUL
    EXPECT_EQ(folder.data.back(), 0);
    // The test program lives beside qrv, in the folder that holds dcl/.
    EXPECT_EQ(std::filesystem::path(folder.text()), std::filesystem::path(QRV_EXE).parent_path());
    EXPECT_TRUE(std::filesystem::exists(folder.text() + "/dcl/label_qrv.dcl"));
    for (const char* name : {"Temporary folder", "Database"}) {
        SCOPED_TRACE(name);
        Read value = read(kProductPath, name);
        EXPECT_EQ(value.status, ERROR_SUCCESS);
        EXPECT_EQ(value.type, REG_SZ);
        EXPECT_FALSE(value.text().empty());
    }
}

TEST_F(Registry, KeysAndValueNamesIgnoreCase) {
    // Given with a closing slash, read back without it; otherwise the appended path would hold two
    // slashes in a row.
    qrv::set_install_folder(session_, "/opt/velmora/");
    Read folder = read("software\\DROVANE SOFTWARE\\Velmora", "INSTALLATION FOLDER");
    ASSERT_EQ(folder.status, ERROR_SUCCESS);
    EXPECT_EQ(folder.text(), "/opt/velmora");  // the module appends "/dcl/..." itself
}

TEST_F(Registry, KeysOpenStepByStep) {
    HKEY software = nullptr, product = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &software), ERROR_SUCCESS);
    // The handle from the first open serves as the root of the second, so the path given here is
    // relative to SOFTWARE.
    ASSERT_EQ(RegOpenKeyExA(software, qrv::kProductKey, 0, KEY_READ, &product), ERROR_SUCCESS);
    DWORD size = 0;
    // With no buffer the call succeeds and only reports the size; more than 1 means there is text
    // besides the NUL.
    EXPECT_EQ(RegQueryValueExA(product, "Database", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_GT(size, 1u);
    EXPECT_EQ(RegCloseKey(product), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(software), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(product), ERROR_INVALID_HANDLE);  // closed already
    EXPECT_EQ(RegQueryValueExA(product, "Database", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, ABufferTooSmallGetsTheSizeItNeedsAndNothingElse) {
    qrv::set_install_folder(session_, "/opt/velmora");  // 12 characters and the NUL
    // 13 bytes are just enough. With 12, below, the call reports 13 and copies nothing, not even
    // the part that would fit.
    Read exact = read(kProductPath, "Installation folder", 13);
    EXPECT_EQ(exact.status, ERROR_SUCCESS);
    EXPECT_EQ(exact.text(), "/opt/velmora");

    Read short_by_one = read(kProductPath, "Installation folder", 12);
    EXPECT_EQ(short_by_one.status, ERROR_MORE_DATA);
    EXPECT_EQ(short_by_one.size, 13u);
    EXPECT_EQ(short_by_one.type, REG_SZ);
    EXPECT_EQ(short_by_one.data, std::vector<BYTE>(12, 0xEE));  // untouched
}

TEST_F(Registry, MissingKeysAndValuesAreNotFound) {
    EXPECT_EQ(read("SOFTWARE\\Nobody", "Installation folder").status, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(read(kProductPath, "No such value").status, ERROR_FILE_NOT_FOUND);
    // Starts as something other than null, so that the check below shows the failed open resetting
    // it.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(reinterpret_cast<HKEY>(0x1234), "SOFTWARE", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(key, nullptr);

    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Registry, ARegeditFileReplacesTheTable) {
    // The key is spelt in other capitals than some readers may use, "Path" runs over two lines by
    // its closing backslash, "Gone" is set and then deleted by "=-", and the key "Other" is made
    // and then removed by the leading minus.
    load("REGEDIT4\r\n"
         "\r\n"
         "; the product, without its database\r\n"
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Drovane Software\\velmora]\r\n"
         "\"Installation folder\"=\"C:\\\\Program Files\\\\velmora \\\"new\\\"\"\r\n"
         "\"Temporary folder\"=\"/tmp\"\r\n"
         "\"Count\"=dword:0000000a\r\n"
         "\"Path\"=hex(2):25,54,4d,50,\\\r\n"
         "  25,00\r\n"
         "\"Blob\"=hex:01,ff\r\n"
         "@=\"default text\"\r\n"
         "\"Gone\"=\"soon\"\r\n"
         "\"Gone\"=-\r\n"
         "\r\n"
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
         "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n");

    EXPECT_EQ(read(kProductPath, "Installation folder").text(), "C:\\Program Files\\velmora \"new\"");
    EXPECT_EQ(read(kProductPath, "Temporary folder").text(), "/tmp");
    // The default table has a "Database" value, so its absence shows that the file replaces the
    // table and is not merged into it.
    EXPECT_EQ(read(kProductPath, "Database").status, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(read(kProductPath, "Gone").status, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(read("SOFTWARE\\Other", "x").status, ERROR_FILE_NOT_FOUND);

    Read count = read(kProductPath, "Count");
    EXPECT_EQ(count.type, REG_DWORD);
    // A dword is stored with its low byte first: 0000000a becomes 10, 0, 0, 0.
    EXPECT_EQ(count.data, (std::vector<BYTE>{10, 0, 0, 0}));
    Read path = read(kProductPath, "Path");
    EXPECT_EQ(path.type, REG_EXPAND_SZ);  // kept as such, not made a plain text
    EXPECT_EQ(path.text(), "%TMP%");
    Read blob = read(kProductPath, "Blob");
    EXPECT_EQ(blob.type, REG_BINARY);
    EXPECT_EQ(blob.data, (std::vector<BYTE>{0x01, 0xff}));
    // The "@" line sets the key's default value, which a null name and an empty name both reach.
    EXPECT_EQ(read(kProductPath, nullptr).text(), "default text");
    EXPECT_EQ(read(kProductPath, "").text(), "default text");
}

struct BadFile {
    const char* text;
    // Counted from 1.
    long line;
    const char* message;
};

const BadFile kBadFiles[] = {
    {"Windows Registry Editor Version 5.00\n", 1, "does not begin with REGEDIT4"},
    {"REGEDIT4\n\"a\"=\"b\"\n", 2, "before the first [key]"},
    {"REGEDIT4\n[HKEY_NOWHERE\\x]\n", 2, "unknown root key"},
    {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\x\n", 2, "must end with ']'"},
    {"REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"not closed\n", 4, "not closed"},
    {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\" \"b\"\n", 3, "expected '='"},
    {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=dword:123456789\n", 3, "1 to 8 hex digits"},
    {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=hex:1,2\n", 3, "two hex digits"},
    {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=hex:01,\\\n", 3, "past the end of the file"},
    {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=text\n", 3, "a value must be"},
    {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"b\" c\n", 3, "after the closing quote"},
};

TEST_F(Registry, AFileThatDoesNotParseIsNamedWithItsLine) {
    for (const BadFile& c : kBadFiles) {
        SCOPED_TRACE(c.text);
        try {
            load(c.text);
            // Reached only if load() did not throw. It records the failure without throwing, so
            // the remaining cases still run.
            ADD_FAILURE() << "no fault found";
        } catch (const std::runtime_error& e) {
            const std::string expected = file_.string() + ":" + std::to_string(c.line) + ": ";
            // Searching backwards from position 0 can match only there, so the message must begin
            // with the file and line.
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The table the session had stays as it was.
    EXPECT_EQ(read(kProductPath, "Installation folder").status, ERROR_SUCCESS);
    // A file that does not exist is an error as well, not an empty table.
    EXPECT_THROW(qrv::load_registry_file(session_, file_.string() + ".none"), std::runtime_error);
}

}  // namespace
