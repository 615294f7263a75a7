#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/entity_lists.h"
#include "shell/host.h"
#include "tests/support/host_fixture.h"

namespace {

using qrv::ResbufList;

TEST(ResultBuffers, BuildListCopiesTextsAndTakesEachKindOfValue) {
    char text[] = "Velmora_temp";
    const ads_point point = {1, 2, 3};
    const ads_name name = {7, 9};
    ResbufList list(acutBuildList(RTSTR, text, RTSHORT, 12, RTLONG, 70000, RTREAL, 2.5, RT3DPOINT, point, RTPOINT, point,
                                  RTENAME, name, RTLB, RTLE, 8, "layer", 62, 3, 10, point, RTDXF0, "TEXT", 0));
    std::strcpy(text, "changed");
    const resbuf* rb = list.get();
    ASSERT_NE(rb, nullptr);
    EXPECT_STREQ(rb->resval.rstring, "Velmora_temp");
    EXPECT_EQ((rb = rb->rbnext)->resval.rint, 12);
    EXPECT_EQ((rb = rb->rbnext)->resval.rlong, 70000);
    EXPECT_EQ((rb = rb->rbnext)->resval.rreal, 2.5);
    EXPECT_EQ((rb = rb->rbnext)->resval.rpoint[2], 3.0);
    EXPECT_EQ((rb = rb->rbnext)->resval.rpoint[2], 0.0);  // a 2-D point
    EXPECT_EQ((rb = rb->rbnext)->resval.rlname[1], 9);
    EXPECT_EQ((rb = rb->rbnext)->restype, RTLB);
    EXPECT_EQ((rb = rb->rbnext)->restype, RTLE);
    EXPECT_STREQ((rb = rb->rbnext)->resval.rstring, "layer");
    EXPECT_EQ((rb = rb->rbnext)->resval.rint, 3);
    EXPECT_EQ((rb = rb->rbnext)->resval.rpoint[1], 2.0);
    rb = rb->rbnext;
    EXPECT_EQ(rb->restype, 0);
    EXPECT_STREQ(rb->resval.rstring, "TEXT");
    EXPECT_EQ(rb->rbnext, nullptr);
}

// Released items are taken again: a new one must come out as empty as a
// fresh allocation, and no item may be handed out twice.
TEST(ResultBuffers, ItemsTakenAgainAfterReleaseComeOutEmptyAndDistinct) {
    const ads_point point = {1, 2, 3};
    resbuf* full = nullptr;
    for (int i = 0; i < 50; ++i) {
        resbuf* rb = acutBuildList(RTSTR, "text", 10, point, 0);
        ASSERT_NE(rb, nullptr);
        rb->rbnext->rbnext = full;
        full = rb;
    }
    acutRelRb(full);
    std::vector<resbuf*> taken;
    for (int i = 0; i < 200; ++i) {
        resbuf* rb = acutNewRb(RTREAL);
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(rb->restype, RTREAL);
        EXPECT_EQ(rb->rbnext, nullptr);
        EXPECT_EQ(rb->resval.rpoint[0], 0.0);
        EXPECT_EQ(rb->resval.rpoint[2], 0.0);
        rb->resval.rreal = i;  // seen again below if the item were handed out twice
        taken.push_back(rb);
    }
    for (int i = 0; i < 200; ++i) EXPECT_EQ(taken[std::size_t(i)]->resval.rreal, i);
    for (resbuf* rb : taken) acutRelRb(rb);
}

// Short texts live in their items, long ones apart; lists of both, some
// with a text of the plug-in's own (malloc'd into an item made by
// acutNewRb, as its layer code does), are made and released again and
// again: every text must read back whole and apart from the others, and
// release must free exactly what it should (a wrong free ends the run).
TEST(ResultBuffers, TextsOfEveryLengthReadBackAfterTheirItemsAreTakenAgain) {
    for (int round = 0; round < 3; ++round) {
        std::vector<resbuf*> lists;
        std::vector<std::string> texts;
        for (std::size_t size = 0; size < 100; ++size) {
            texts.push_back(std::string(size, char('a' + size % 26)));
            resbuf* list = acutBuildList(RTSTR, texts.back().c_str(), 8, texts.back().c_str(), 0);
            ASSERT_NE(list, nullptr);
            if (size % 3 == 0) {
                resbuf* own = acutNewRb(8);
                ASSERT_NE(own, nullptr);
                own->resval.rstring = static_cast<char*>(std::malloc(size + 2));
                std::memset(own->resval.rstring, 'z', size + 1);
                own->resval.rstring[size + 1] = '\0';
                acutRelRb(list->rbnext);
                list->rbnext = own;
            }
            lists.push_back(list);
        }
        for (std::size_t size = 0; size < lists.size(); ++size) {
            EXPECT_EQ(lists[size]->resval.rstring, texts[size]);
            const std::string second = size % 3 == 0 ? std::string(size + 1, 'z') : texts[size];
            EXPECT_EQ(lists[size]->rbnext->resval.rstring, second);
        }
        for (resbuf* list : lists) acutRelRb(list);
    }
}

TEST(ResultBuffers, AnUnknownTypeRefusesTheWholeList) {
    EXPECT_EQ(acutBuildList(RTSTR, "x", 4999, 1, 0), nullptr);
    EXPECT_EQ(acutBuildList(RTNONE), nullptr);
}

using ResultBufferFaults = qrv::test::HostFixture;

TEST_F(ResultBufferFaults, ListsThatRunOutOfMemoryAreGivenUpWhole) {
    add_line(0, 0, 1, 1);
    ads_name line;
    ASSERT_EQ(acdbEntNext(nullptr, line), RTNORM);
    for (int budget : {0, 1, 3}) {
        session().fail_result_buffers_after(budget);
        EXPECT_EQ(acutBuildList(RTSTR, "a", RTSTR, "b", RTSTR, "c", RTSTR, "d", 0), nullptr) << budget;
        session().fail_result_buffers_after(budget);
        EXPECT_EQ(acdbEntGet(line), nullptr) << budget;
    }
    session().fail_result_buffers_after(-1);
    ResbufList list(acdbEntGet(line));
    EXPECT_NE(list, nullptr);
}

}  // namespace
