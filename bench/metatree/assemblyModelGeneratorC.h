// A generator of large assembly models for measuring the tree service: members with their
// placement matrices, each holding a part with planes, sketches of lines and circles and the
// extrusions built from them; mostly numbers and short strings, as catalogue models are.
// The same tree comes out twice: as neutral text in the one-node-per-line layout the service
// writes, and as JSON ({"TAG":[children]} for a name node, strings for strings and name tokens,
// numbers for numbers) for a JSON DOM parser to read. Deterministic for a seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace metatreeBench {

struct generatedModelC {
    std::string neutralText;
    std::string json;
};

class assemblyModelGeneratorC {
public:
    explicit assemblyModelGeneratorC(std::uint64_t seed);

    // A model whose neutral text is at least `neutralTextBytes` long (a little more: the last
    // member is completed), with its JSON form.
    generatedModelC generate(std::size_t neutralTextBytes);

private:
    std::uint64_t next();
    std::string number();
    void open(const std::string& tag);
    void close();
    // A name node whose children are all tokens, on one line.
    void tokens(const std::string& tag, const std::string* values, std::size_t count);
    void stringValue(const std::string& tag, const std::string& text);
    void nameValue(const std::string& tag, const std::string& name);
    void numbers(const std::string& tag, std::size_t count);
    void point();
    void member(std::uint64_t index);
    void part(std::uint64_t index);
    void sketch(const std::string& name, bool isProfile);
    void extrusion(const std::string& tag, const std::string& name, const std::string& used);
    void indent();

    std::uint64_t m_state;
    generatedModelC m_out;
    std::size_t m_depth = 0;
    bool m_jsonNeedsComma = false;
};

} // namespace metatreeBench
