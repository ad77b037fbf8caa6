// Reading the block-styler dialog file.
#include "ui/blockDialogFile.h"

#include "NXOpen/BlockStyler/Enumeration.h"
#include "NXOpen/BlockStyler/OrientationBlock.h"
#include "session/nxErrorC.h"
#include "uf_defs.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace nxstandin {

namespace {

using NXOpen::BlockStyler::CompositeBlock;
using NXOpen::BlockStyler::UIBlock;
using json = nlohmann::json;

// Turns a JSON dialog file into a composite block. readDialogFile parses the file, checks its top
// level and passes each entry of "blocks" to makeBlock, while textOf reads the text keys for both.
// Faults found on the way end in badFile, which does not return, so the caller never receives a
// half-built dialog.
[[noreturn]] void badFile(const std::string& path, const std::string& what) {
    fail(NX_ERR_DIALOG_FILE, "'" + path + "': " + what);
}

// An absent key gives "" but a value of another type is an error. A missing "label" is therefore
// accepted, while a missing "type" is refused in makeBlock as type "".
std::string textOf(const std::string& path, const json& object, const std::string& place,
                   const char* key) {
    auto found = object.find(key);
    if (found == object.end()) {
        return "";
    }
    if (!found->is_string()) {
        badFile(path, place + " key \"" + key + "\" is not a text");
    }
    return found->get<std::string>();
}

std::unique_ptr<UIBlock> makeBlock(const std::string& path, const std::string& name,
                                   const json& definition) {
    std::string place = "block \"" + name + "\"";
    if (!definition.is_object()) {
        badFile(path, place + " is not an object");
    }
    std::string type = textOf(path, definition, place, "type");
    std::unique_ptr<UIBlock> block;
    if (type == "Enumeration") {
        std::vector<NXOpen::NXString> members;
        auto found = definition.find("members");
        // The list is optional: without it the enumeration is built with no members.
        if (found != definition.end()) {
            if (!found->is_array()) {
                badFile(path, place + " key \"members\" is not a list");
            }
            for (const json& member : *found) {
                if (!member.is_string()) {
                    badFile(path, place + " key \"members\" holds a value that is not a text");
                }
                members.emplace_back(member.get<std::string>());
            }
        }
        block = std::make_unique<NXOpen::BlockStyler::Enumeration>(name, std::move(members));
    } else if (type == "SpecifyOrientation") {
        block = std::make_unique<NXOpen::BlockStyler::SpecifyOrientation>(name);
    } else {
        // Since badFile does not return, block is set whenever the label is applied below.
        badFile(path, place + " has type \"" + type +
                          "\" (known: \"Enumeration\", \"SpecifyOrientation\")");
    }
    block->SetLabel(textOf(path, definition, place, "label"));
    return block;
}

} // namespace

std::unique_ptr<CompositeBlock> readDialogFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        badFile(path, "cannot be read");
    }
    json document;
    try {
        document = json::parse(file);
    } catch (const json::parse_error& error) {
        badFile(path, error.what()); // the text names the line and column
    }
    if (!document.is_object()) {
        badFile(path, "the file is not a JSON object");
    }
    auto top = std::make_unique<CompositeBlock>();
    top->SetLabel(textOf(path, document, "the dialog", "label"));
    auto blocks = document.find("blocks");
    // The key must be there, but an empty object passes and gives a dialog without blocks.
    if (blocks == document.end() || !blocks->is_object()) {
        badFile(path, "key \"blocks\" is missing or not an object");
    }
    // The default nlohmann object keeps its keys sorted, so blocks are added by name and not in
    // file order: "enum0" comes before "manip0" however they are written.
    for (const auto& [name, definition] : blocks->items()) {
        top->add(makeBlock(path, name, definition));
    }
    return top;
}

} // namespace nxstandin
