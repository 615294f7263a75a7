// The report lists errors before warnings, kind by kind, and within a kind
// keeps the order in which the checks found them (drawing order).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "audit/findings.h"

namespace qrv::audit {
namespace {

TEST(Findings, GroupedByKindInTheOrderFound) {
    const std::vector<std::pair<Kind, const char*>> found{
        {Kind::Overlap, "o1"}, {Kind::Stale, "s1"},   {Kind::Closing, "c1"}, {Kind::Overlap, "o2"},
        {Kind::Missing, "m1"}, {Kind::Stale, "s2"},   {Kind::Orphan, "r1"},  {Kind::Overlap, "o3"},
        {Kind::Table, "t1"},   {Kind::Duplicate, "d1"}, {Kind::Stale, "s3"},
    };
    std::vector<Finding> findings;
    for (const auto& [kind, label] : found) {
        Finding f;
        f.kind = kind;
        f.label = label;
        findings.push_back(f);
    }
    group_by_kind(findings);
    std::vector<std::string> order;
    for (const Finding& f : findings) order.push_back(f.label);
    EXPECT_EQ(order, (std::vector<std::string>{"s1", "s2", "s3", "m1", "r1", "t1", "d1", "o1", "o2", "o3", "c1"}));

    std::vector<Finding> none;
    group_by_kind(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace qrv::audit
