/*
 * Recursive descent over the tokens of DclLexer, with a single token of lookahead held in
 * current_. Methods decide what to read by looking at current_, and consume it through expect or
 * advance, so on return current_ is the first token not yet used. Top-level definitions and named
 * children share tile_after_name, and bodies recurse through item back to body. The result is a
 * tree as written: bases stay plain names and nothing is looked up. The first fault leaves by
 * exception, so no partial DclSource is returned.
 */
#include "host/dcl_parser.h"

#include "host/dcl_lexer.h"

namespace qrv {

namespace {

class Parser {
public:
    // Reads the first token at once, since the other methods expect current_ to be filled; a bad
    // first token therefore throws from here. text must outlive the parser, as the lexer keeps
    // only a view of it.
    Parser(std::string_view text, const std::string& file) : lexer_(text, file), file_(file) { advance(); }

    DclSource file() {
        DclSource source;
        source.file = file_;
        while (current_.type != DclToken::Type::End) {
            if (current_.type == DclToken::Type::Include) {
                // Taken before advance so that errors about the include name the line of the
                // directive, even if its string stands on a later one.
                long line = current_.line;
                advance();
                source.includes.emplace_back(expect(DclToken::Type::String).text, line);
                continue;
            }
            DclToken name = expect(DclToken::Type::Name);
            source.definitions.push_back(tile_after_name(name));
        }
        return source;
    }

private:
    void advance() { current_ = lexer_.next(); }

    DclToken expect(DclToken::Type type) {
        if (current_.type != type) fail(std::string("expected ") + describe(type) + ", found " + found());
        // Copied before advance overwrites current_.
        DclToken token = current_;
        advance();
        return token;
    }

    std::string found() const {
        if (current_.type == DclToken::Type::Name) return "'" + current_.text + "'";
        if (current_.type == DclToken::Type::String) return "\"" + current_.text + "\"";
        if (current_.type == DclToken::Type::Integer || current_.type == DclToken::Type::Real) return current_.text;
        return describe(current_.type);
    }

    [[noreturn]] void fail(const std::string& what) const { throw DclError(file_, current_.line, what); }

    // Every tile passes through here, named, unnamed or a mere reference, so tiles_ counts the
    // nested ones too and the limit holds for the whole file.
    DclDefinition start(long line) {
        if (++tiles_ > kDclMaxTiles) fail("more than " + std::to_string(kDclMaxTiles) + " tiles in one file");
        DclDefinition definition;
        definition.file = file_;
        definition.line = line;
        return definition;
    }

    // `name : base ... body`, the name already read.
    DclDefinition tile_after_name(const DclToken& name) {
        DclDefinition definition = start(name.line);
        definition.name = name.text;
        expect(DclToken::Type::Colon);
        bases_and_body(definition);
        return definition;
    }

    // `base { ':' base } body`, after the first ':'.
    void bases_and_body(DclDefinition& definition) {
        definition.bases.push_back(expect(DclToken::Type::Name).text);
        while (current_.type == DclToken::Type::Colon) {
            advance();
            definition.bases.push_back(expect(DclToken::Type::Name).text);
        }
        body(definition);
    }

    void body(DclDefinition& definition) {
        // Each level of braces is a level of recursion here.
        if (++depth_ > kDclMaxDepth) fail("tiles nested more than " + std::to_string(kDclMaxDepth) + " deep");
        expect(DclToken::Type::OpenBrace);
        while (current_.type != DclToken::Type::CloseBrace) {
            // Gives the missing brace its own message; otherwise item would report that a name was
            // expected.
            if (current_.type == DclToken::Type::End) fail("'}' missing before the end of the file");
            item(definition);
        }
        advance();
        // Without this, a ';' after '}' would reach a place where a name is expected and fail.
        if (current_.type == DclToken::Type::Semicolon) advance();
        --depth_;
    }

    void item(DclDefinition& parent) {
        if (current_.type == DclToken::Type::Colon) {
            DclDefinition child = start(current_.line);
            advance();
            bases_and_body(child);
            parent.children.push_back(std::move(child));
            return;
        }
        DclToken name = expect(DclToken::Type::Name);
        switch (current_.type) {
        case DclToken::Type::Equals: {
            advance();
            // Repeated names are all kept, in order of writing; the resolver assigns them in turn,
            // so the last one wins.
            parent.attributes.push_back({name.text, value()});
            expect(DclToken::Type::Semicolon);
            return;
        }
        case DclToken::Type::Semicolon: {
            advance();
            // `ok_cancel;` becomes a child with an empty name and the single base ok_cancel, so
            // the resolver treats it like any other tile.
            DclDefinition reference = start(name.line);
            reference.bases.push_back(name.text);
            parent.children.push_back(std::move(reference));
            return;
        }
        case DclToken::Type::Colon:
            parent.children.push_back(tile_after_name(name));
            return;
        default:
            fail("expected '=', ';' or ':' after '" + name.text + "', found " + found());
        }
    }

    // The text is stored unconverted: `width = 12;` gives Integer with "12", and `fixed_width =
    // true;` gives Word with "true".
    DclValue value() {
        DclValue v;
        v.line = current_.line;
        v.text = current_.text;
        switch (current_.type) {
        case DclToken::Type::String: v.type = DclValue::Type::String; break;
        case DclToken::Type::Integer: v.type = DclValue::Type::Integer; break;
        case DclToken::Type::Real: v.type = DclValue::Type::Real; break;
        case DclToken::Type::Name: v.type = DclValue::Type::Word; break;
        default: fail("expected a value, found " + found());
        }
        advance();
        return v;
    }

    DclLexer lexer_;
    std::string file_;
    DclToken current_;
    int depth_ = 0;
    std::size_t tiles_ = 0;
};

}  // namespace

DclSource parse_dcl(std::string_view text, const std::string& file) { return Parser(text, file).file(); }

}  // namespace qrv
