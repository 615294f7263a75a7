#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/entity_lists.h"
#include "host/lists_ahead.h"
#include "shell/host.h"
#include "tests/support/host_fixture.h"

namespace {

using qrv::ResbufList;

// Every item of a list, names and all, as text.
std::string spelt(const resbuf* list) {
    std::ostringstream out;
    out.precision(17);
    for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
        out << rb->restype << ':';
        switch (qrv::value_kind(rb->restype)) {
        case qrv::ValueKind::Text: out << rb->resval.rstring; break;
        case qrv::ValueKind::Point:
            out << rb->resval.rpoint[0] << ',' << rb->resval.rpoint[1] << ',' << rb->resval.rpoint[2];
            break;
        case qrv::ValueKind::Real:
        case qrv::ValueKind::Angle: out << rb->resval.rreal; break;
        case qrv::ValueKind::Short: out << rb->resval.rint; break;
        case qrv::ValueKind::Long: out << rb->resval.rlong; break;
        case qrv::ValueKind::Name: out << rb->resval.rlname[0] << '/' << rb->resval.rlname[1]; break;
        default: break;
        }
        out << ' ';
    }
    return out.str();
}

// A selection set large enough for its lists to be made ahead, read as the
// module reads one: a name by its place, then its list.
class ListsAhead : public qrv::test::HostFixture {
protected:
    static constexpr int kLines = int(qrv::ListsAhead::kWorthFrom) + 100;

    void SetUp() override {
        HostFixture::SetUp();
        for (int i = 0; i < kLines; ++i) add_line(i, 0, i + 0.5, 1.25, i % 2 ? "0" : "Lots");
        ads_name entity;
        ASSERT_EQ(acdbEntNext(nullptr, entity), RTNORM);
        ASSERT_EQ(acedSSAdd(entity, nullptr, set_), RTNORM);
        while (acdbEntNext(entity, entity) == RTNORM) ASSERT_EQ(acedSSAdd(entity, set_, set_), RTNORM);
        int32_t length = 0;
        ASSERT_EQ(acedSSLength(set_, &length), RTNORM);
        ASSERT_EQ(length, kLines);
    }
    void TearDown() override {
        acedSSFree(set_);
        HostFixture::TearDown();
    }

    ResbufList list_at(int index, ads_name entity) {
        if (acedSSName(set_, index, entity) != RTNORM) return nullptr;
        return ResbufList(acdbEntGet(entity));
    }

    ads_name set_{};
};

TEST_F(ListsAhead, ListsMadeAheadAreTheListsMadeWhenAsked) {
    // Asked twice at one place: the first list may come from ahead, the
    // second is made then.  Names (the entity's, its owner's) included.
    for (int index : {0, 1, 7, kLines / 2, kLines - 1}) {
        SCOPED_TRACE(index);
        ads_name entity;
        ResbufList first = list_at(index, entity);
        ASSERT_TRUE(first);
        ResbufList again(acdbEntGet(entity));
        EXPECT_EQ(spelt(first.get()), spelt(again.get()));
        EXPECT_NE(spelt(first.get()).find("330:"), std::string::npos);
    }
}

TEST_F(ListsAhead, AnEntityChangedAfterItsListWasMadeIsReadAsItIsNow) {
    ads_name entity;
    ResbufList first = list_at(0, entity);  // the lists of the next ones are made now
    ASSERT_TRUE(first);

    // The sixth line, changed by a way that passes the set by.
    ads_name sixth;
    ASSERT_EQ(acdbEntNext(nullptr, sixth), RTNORM);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(acdbEntNext(sixth, sixth), RTNORM);
    ResbufList changed(acdbEntGet(sixth));
    for (resbuf* rb = changed.get(); rb != nullptr; rb = rb->rbnext) {
        if (rb->restype == 10) rb->resval.rpoint[1] = -42.0;
    }
    ASSERT_EQ(acdbEntMod(changed.get()), RTNORM);

    // Back to the start, and on past it.
    for (int index = 1; index < 8; ++index) {
        SCOPED_TRACE(index);
        ResbufList list = list_at(index, entity);
        ASSERT_TRUE(list);
        for (const resbuf* rb = list.get(); rb != nullptr; rb = rb->rbnext) {
            if (rb->restype == 10) EXPECT_EQ(rb->resval.rpoint[1], index == 5 ? -42.0 : 0.0);
        }
    }
}

}  // namespace
