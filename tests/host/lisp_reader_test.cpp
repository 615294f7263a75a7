/*
 * Checks both steps from a typed call to the arguments a function receives: read_lisp_call turns a
 * line into a name and LispValue arguments or into an error, and lisp_arguments turns such values
 * into a chain of result buffers. The builders set every field a kind does not use to zero or
 * empty, so whole argument vectors can be compared with ==.
 */
#include <gtest/gtest.h>

#include "host/lisp_reader.h"

namespace {

using qrv::LispValue;
using Kind = qrv::LispValue::Kind;

LispValue text(std::string t) { return {Kind::Text, std::move(t), 0, 0.0}; }
LispValue integer(long i) { return {Kind::Integer, "", i, 0.0}; }
LispValue real(double r) { return {Kind::Real, "", 0, r}; }
LispValue nil() { return {Kind::Nil, "", 0, 0.0}; }

struct GoodCall {
    const char* line;
    const char* name;
    std::vector<LispValue> args;
};

TEST(LispReader, ReadsCallsWithTextsNumbersAndNil) {
    // A number's kind follows from its spelling: -3 is an Integer, while .5 and 1e3 are Reals (0.5
    // and 1000.0).
    const GoodCall cases[] = {
        {"(c_selqrv \"Auto\")", "c_selqrv", {text("Auto")}},
        {"(c_pickqrv)", "c_pickqrv", {}},
        {"  ( c_pickqrv   5 )  ", "c_pickqrv", {integer(5)}},
        {"(f \"a \\\"b\\\" \\\\ c\" -2.5 .5 1e3 nil NIL)", "f", {text("a \"b\" \\ c"), real(-2.5), real(0.5), real(1000.0), nil(), nil()}},
        {"(f \"x\") ; why", "f", {text("x")}},
        {"(f \"(not a call)\" \"\")", "f", {text("(not a call)"), text("")}},
        {"(f 70000 -3)", "f", {integer(70000), integer(-3)}},
    };
    for (const GoodCall& c : cases) {
        const qrv::LispRead read = qrv::read_lisp_call(c.line);
        // An assertion, not an expectation: the lines below dereference call.
        ASSERT_TRUE(read.call) << c.line << ": " << read.error;
        EXPECT_EQ(read.call->name, c.name) << c.line;
        EXPECT_EQ(read.call->args, c.args) << c.line;
    }
}

TEST(LispReader, RefusesMalformedCallsInsteadOfGuessing) {
    for (const char* line : {"c_selqrv \"Auto\"", "(c_selqrv \"Auto\"", "(c_selqrv \"Auto)", "(c_selqrv (list 1))",
                             "(c_selqrv Auto)", "(c_selqrv \"Auto\") extra", "()", "(5 \"x\")", "(f '(1 2))", "(f 1.2.3)",
                             ""}) {
        const qrv::LispRead read = qrv::read_lisp_call(line);
        EXPECT_FALSE(read.call) << line;
        EXPECT_NE(read.error.find("malformed AutoLISP call"), std::string::npos) << line;
    }
}

TEST(LispReader, ArgumentsAreTheResultTypesAutolispHandsOver) {
    // Size picks the integer type: 5 fits in 16 bits and goes out as RTSHORT in rint, 100000 is
    // above 32767 and goes out as RTLONG in rlong.
    const qrv::ResbufList list = qrv::lisp_arguments({text("Auto"), integer(5), integer(100000), real(1.5), nil()});
    const resbuf* rb = list.get();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, RTSTR);
    EXPECT_STREQ(rb->resval.rstring, "Auto");
    EXPECT_EQ((rb = rb->rbnext)->restype, RTSHORT);
    EXPECT_EQ(rb->resval.rint, 5);
    EXPECT_EQ((rb = rb->rbnext)->restype, RTLONG);
    EXPECT_EQ(rb->resval.rlong, 100000);
    EXPECT_EQ((rb = rb->rbnext)->restype, RTREAL);
    EXPECT_EQ((rb = rb->rbnext)->restype, RTNIL);
    EXPECT_EQ(rb->rbnext, nullptr);
    // No arguments give a null list, not a list with one empty item.
    EXPECT_EQ(qrv::lisp_arguments({}), nullptr);
}

}  // namespace
