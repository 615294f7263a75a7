// The application messages a module hears over a session's life.
#include <gtest/gtest.h>

#include <vector>

#include "dxf/drawing.h"
#include "host/session.h"

namespace qrv {
namespace {

// At file scope because recording_entry is a plain function with no object to write to; the test
// clears it before use.
std::vector<AcRx::AppMsgCode> heard;

AcRx::AppRetCode recording_entry(AcRx::AppMsgCode msg, void*) {
    heard.push_back(msg);
    return AcRx::kRetOK;
}

int api_version() { return LQRV_API_VERSION; }

TEST(ModuleMessages, EveryDrawingGoesThenTheModuleWhenTheHostEnds) {
    heard.clear();
    Session session;
    session.open_drawing(dxf::Drawing::make_new("/tmp/Drawing1.dwg"));
    session.attach_module(recording_entry, api_version);
    session.open_drawing(dxf::Drawing::make_new("/tmp/Drawing2.dwg"));
    // Drops what attaching and opening sent, so that only the messages of announce_end are
    // compared.
    heard.clear();

    session.announce_end();
    // One unload for each of the two drawings, including the one opened before the module was
    // attached.
    EXPECT_EQ(heard, (std::vector<AcRx::AppMsgCode>{AcRx::kUnloadDwgMsg, AcRx::kUnloadDwgMsg, AcRx::kUnloadAppMsg}));
    EXPECT_FALSE(session.has_module());
    EXPECT_EQ(session.drawing_count(), 2u);  // the drawings themselves stay
}

}  // namespace
}  // namespace qrv
