// The product's folders read from the registry, and the alert that names
// the first value missing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "dialogs/autodist_dialog.h"
#include "dialogs/settings_dialog.h"
#include "host/registry/registry.h"
#include "settings/install_folder.h"
#include "tests/support/host_fixture.h"

namespace {

using qrv::test::HostFixture;

// The fixture already sets an install folder before a test starts, so a test that needs other
// values calls use_registry to put its own in their place.
class InstallFolder : public HostFixture {
protected:
    // A registry holding the product key with the given value lines.
    void use_registry(const std::string &values) {
        const auto file = temp_dir() / "product.reg";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is loaded below.
        std::ofstream(file) << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Drovane Software\\velmora]\n" << values;
        qrv::load_registry_file(session(), file);
    }
};

TEST_F(InstallFolder, AllThreeValuesAreRead) {
    ASSERT_EQ(find_install_folder(), 1);
    EXPECT_EQ(std::string(install_folder), install_dir().string());
    EXPECT_TRUE(alerts().empty());
}

struct MissingValueCase {
    const char *values;
    const char *alert;
};

// The first three rows drop one value each, in the order the values are read. The last two keep
// the value but give it a type other than plain text, which must count as missing.
const MissingValueCase kMissingValues[] = {
    {"\"Temporary folder\"=\"/tmp\"\n\"Database\"=\"/db\"\n", "Fail read registry [ Installation folder ]"},
    {"\"Installation folder\"=\"/opt/qrv\"\n\"Database\"=\"/db\"\n", "Fail read registry [ Temporary folder ]"},
    {"\"Installation folder\"=\"/opt/qrv\"\n\"Temporary folder\"=\"/tmp\"\n", "Fail read registry [ Database ]"},
    // Not a plain string: an expandable one is no usable folder text.
    {"\"Installation folder\"=hex(2):2f,6f,70,74,00\n\"Temporary folder\"=\"/tmp\"\n\"Database\"=\"/db\"\n",
     "Fail read registry [ Installation folder ]"},
    {"\"Installation folder\"=\"/opt/qrv\"\n\"Temporary folder\"=\"/tmp\"\n\"Database\"=dword:00000001\n",
     "Fail read registry [ Database ]"},
};

TEST_F(InstallFolder, TheFirstMissingValueIsNamedAndNoDialogOpens) {
    // Loading must replace the registry, not add to it: row two would otherwise still find the
    // Temporary folder from row one.
    for (const MissingValueCase &c : kMissingValues) {
        SCOPED_TRACE(c.alert);
        use_registry(c.values);
        // Alerts pile up over the rows and some texts repeat, so the count is what proves a new
        // one.
        const std::size_t before = alerts().size();
        EXPECT_EQ(find_install_folder(), 0);
        ASSERT_EQ(alerts().size(), before + 1);
        EXPECT_EQ(alerts().back(), c.alert);

        // Neither dialog gets as far as its file: no answers are asked for.
        EXPECT_EQ(settings_dialog(kVariantPick), 0);
        EXPECT_EQ(autodist_dialog(), 0);
        EXPECT_EQ(alerts().back(), c.alert);
        EXPECT_EQ(output().find("Error Loading"), std::string::npos);
        EXPECT_FALSE(session().failed());
    }
}

// The values are read as Installation, Temporary, Database. A failure at the third does not undo
// the first two.
TEST_F(InstallFolder, AFailedLookupKeepsTheValuesReadBeforeIt) {
    use_registry("\"Installation folder\"=\"/opt/qrv\"\n\"Temporary folder\"=\"/var/tmp\"\n");
    EXPECT_EQ(find_install_folder(), 0);
    EXPECT_STREQ(install_folder, "/opt/qrv");
    EXPECT_STREQ(temp_folder, "/var/tmp");
}

TEST_F(InstallFolder, AValueMustLeaveRoomForItsEnd) {
    // The installation folder is a slash and 253 letters, 254 characters, and is accepted. The
    // database folder is a slash and 254 letters, 255 characters, and is refused.
    const std::string longest(254, 'a');
    use_registry("\"Installation folder\"=\"/" + longest.substr(1) +
                 "\"\n\"Temporary folder\"=\"/tmp\"\n\"Database\"=\"/" + longest + "\"\n");
    EXPECT_EQ(find_install_folder(), 0);
    EXPECT_EQ(alerts().back(), "Fail read registry [ Database ]");
    EXPECT_EQ(std::string(install_folder).size(), 254u);
}

TEST_F(InstallFolder, MissingKeyFailsTheRead) {
    const auto file = temp_dir() / "other.reg";
    std::ofstream(file) << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Someone Else]\n\"Database\"=\"/db\"\n";
    qrv::load_registry_file(session(), file);
    char buffer[kRegistryTextSize] = "";
    // The size goes in by pointer and starts as the full capacity of the buffer.
    DWORD size = sizeof buffer;
    EXPECT_EQ(read_registry_string(kProductKey, "Database", buffer, &size), 0);
    EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

TEST_F(InstallFolder, AnUnloadableDialogFileIsReported) {
    // All three values are present, so the lookup succeeds and each dialog gets as far as its
    // file.
    use_registry("\"Installation folder\"=\"/nowhere\"\n\"Temporary folder\"=\"/tmp\"\n\"Database\"=\"/db\"\n");
    EXPECT_EQ(settings_dialog(kVariantPick), 0);
    EXPECT_NE(output().find("\n Error Loading /nowhere/dcl/label_qrv.dcl "), std::string::npos);
    EXPECT_EQ(autodist_dialog(), 0);
    EXPECT_NE(output().find("\n Error Loading /nowhere/dcl/autolabel.dcl "), std::string::npos);
}

}  // namespace
