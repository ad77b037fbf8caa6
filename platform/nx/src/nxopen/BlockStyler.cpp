// The object interface's block-styler dialogs: blocks made from the dialog file, and Show,
// which plays the scripted session through the handlers.
#include "NXOpen/BlockStyler/BlockDialog.h"
#include "NXOpen/BlockStyler/Enumeration.h"
#include "NXOpen/BlockStyler/OrientationBlock.h"
#include "NXOpen/UI.h"

#include "session/entryGuard.h"
#include "ui/blockDialogFile.h"
#include "ui/scriptedDialogs.h"

#include <algorithm>

namespace NXOpen {

using namespace nxstandin;

BlockStyler::BlockDialog* UI::CreateDialog(const NXString& dialogFile) {
    return openCall("UI::CreateDialog", [&](sessionC&) {
        return new BlockStyler::BlockDialog(dialogFile.str(), readDialogFile(dialogFile.str()));
    });
}

namespace BlockStyler {

// ---- blocks ----

UIBlock::UIBlock(std::string name, std::string type)
    : m_name(std::move(name)), m_type(std::move(type)), m_properties(this) {}

UIBlock::~UIBlock() = default;

CompositeBlock::CompositeBlock() : UIBlock("", "Composite") {}

CompositeBlock::~CompositeBlock() = default;

// Searches the direct blocks in the order they were added and does not descend into nested
// composites. If two share a name, the first added is found. The pointer stays owned by this
// composite.
UIBlock* CompositeBlock::FindBlock(const NXString& name) {
    return openCall("CompositeBlock::FindBlock", [&](sessionC&) {
        for (const auto& block : m_blocks) {
            if (block->Name() == name) {
                return block.get();
            }
        }
        fail(NX_ERR_BLOCK_NOT_FOUND, "'" + name.str() + "'");
    });
}

// Takes ownership. Blocks are held by pointer, so growth of the vector does not move them and
// pointers given out by FindBlock stay valid.
void CompositeBlock::add(std::unique_ptr<UIBlock> block) {
    m_blocks.push_back(std::move(block));
}

// The start value is the first member, or -1 if there are none. It is computed from m_members, so
// the class has to declare m_members before m_value.
Enumeration::Enumeration(std::string name, std::vector<NXString> members)
    : UIBlock(std::move(name), "Enumeration"), m_members(std::move(members)),
      m_value(m_members.empty() ? -1 : 0) {}

void Enumeration::SetEnumMembers(const std::vector<NXString>& members) {
    m_members = members;
    // The old choice is dropped even if its text is in the new list, because its index may now
    // mean another member or lie past the end.
    m_value = m_members.empty() ? -1 : 0;
}

void Enumeration::SetValue(int index) {
    openCall("Enumeration::SetValue", [&](sessionC&) {
        // Refuses -1 too, so the "no choice" state arises only from an empty member list. With
        // three members, 0 to 2 pass.
        if (index < 0 || static_cast<size_t>(index) >= m_members.size()) {
            fail(NX_ERR_INVALID_ARGUMENT,
                 "member index " + std::to_string(index) + " of '" + Name().str() + "'");
        }
        m_value = index;
    });
}

NXString Enumeration::ValueAsString() const {
    // The test for a negative value keeps an enumeration without members from indexing an empty
    // vector; it reads as an empty string.
    return m_value < 0 ? NXString() : m_members[static_cast<size_t>(m_value)];
}

void Enumeration::SetValueAsString(const NXString& member) {
    openCall("Enumeration::SetValueAsString", [&](sessionC&) {
        auto found = std::find(m_members.begin(), m_members.end(), member);
        if (found == m_members.end()) {
            fail(NX_ERR_INVALID_ARGUMENT,
                 "'" + member.str() + "' is no member of '" + Name().str() + "'");
        }
        // The distance from the start is the index. For repeated texts it is the lowest one, as
        // std::find stops at the first match.
        m_value = static_cast<int>(found - m_members.begin());
    });
}

SpecifyOrientation::SpecifyOrientation(std::string name)
    : UIBlock(std::move(name), "SpecifyOrientation") {}

namespace {

// "Value" on an Enumeration block is the one property the string accessors support; another name
// or another kind of block ends in the same error.
Enumeration& enumerationOf(UIBlock* block, const NXString& property) {
    auto* enumeration = dynamic_cast<Enumeration*>(block);
    if (!enumeration || property.str() != "Value") {
        fail(NX_ERR_INVALID_ARGUMENT,
             "property '" + property.str() + "' of block '" + block->Name().str() + "'");
    }
    return *enumeration;
}

} // namespace

void PropertyList::SetEnumAsString(const NXString& name, const NXString& value) {
    enumerationOf(m_block, name).SetValueAsString(value);
}

NXString PropertyList::GetEnumAsString(const NXString& name) {
    return openCall("PropertyList::GetEnumAsString",
                    [&](sessionC&) { return enumerationOf(m_block, name).ValueAsString(); });
}

// ---- the dialog ----

BlockDialog::BlockDialog(std::string file, std::unique_ptr<CompositeBlock> top)
    : m_file(std::move(file)), m_top(std::move(top)) {}

BlockDialog::~BlockDialog() = default;

void BlockDialog::AddApplyHandler(const ApplyCallback& callback) {
    m_apply = callback;
}

void BlockDialog::AddUpdateHandler(const UpdateCallback& callback) {
    m_update = callback;
}

void BlockDialog::AddInitializeHandler(const InitializeCallback& callback) {
    m_initialize = callback;
}

void BlockDialog::AddDialogShownHandler(const DialogShownCallback& callback) {
    m_shown = callback;
}

CompositeBlock* BlockDialog::TopBlock() {
    return m_top.get();
}

namespace {

// Keeps the error twice: as bare text in the error list, and as the message box a user would have
// seen.
void recordHandlerError(sessionC& session, const std::string& text) {
    session.ui.interactive.blockStylerErrors.push_back(text);
    session.ui.interactive.messageBoxes.push_back({"Block Styler", UF_UI_MESSAGE_ERROR, text});
}

// Runs a handler as NX does: an exception it throws is caught, recorded and shown in an error
// box titled "Block Styler".
template <class F> void guarded(sessionC& session, F&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        recordHandlerError(session, error.what());
    } catch (...) {
        recordHandlerError(session, "unknown exception");
    }
}

// For a block named "type" and an answer of 0 the entry reads "update type 0".
void recordUpdate(sessionC& session, UIBlock& block, int answer) {
    session.ui.interactive.blockStylerAnswers.push_back("update " + block.Name().str() + " " +
                                                        std::to_string(answer));
}

// A missing name already fails inside FindBlock; the test here catches a block that exists but is
// not a T.
template <class T> T& blockAs(CompositeBlock& top, const std::string& name) {
    auto* block = dynamic_cast<T*>(top.FindBlock(name));
    if (!block) {
        fail(NX_ERR_INVALID_ARGUMENT, "block '" + name + "' is of another kind");
    }
    return *block;
}

} // namespace

Selection::Response BlockDialog::Show() {
    return openCall("BlockDialog::Show", [&](sessionC& session) {
        // The session is taken before any handler runs; an empty optional means that no script is
        // there to play.
        std::optional<std::vector<script::blockStylerStepC>> steps =
            takeAnswer(session, session.ui.interactive.blockStylerSessions);
        if (m_initialize) {
            guarded(session, [&] { m_initialize(); });
        }
        if (m_shown) {
            guarded(session, [&] { m_shown(); });
        }
        // Read after both handlers, so label changes they make are included. The assignment
        // replaces the list of an earlier Show, while answers and errors are appended.
        std::vector<std::string>& labels = session.ui.interactive.blockStylerLabels;
        labels = {"dialog: " + m_top->Label().str()};
        for (const std::unique_ptr<UIBlock>& block : m_top->blocks()) {
            labels.push_back(block->Name().str() + ": " + block->Label().str());
        }
        // Without a script the dialog counts as cancelled, but the opening handlers have run and
        // the labels are recorded.
        if (!steps) {
            return Selection::ResponseCancel;
        }
        using kindE = script::blockStylerStepC::kindE;
        for (const script::blockStylerStepC& step : *steps) {
            switch (step.kind) {
            case kindE::SetEnum: {
                auto& block = blockAs<Enumeration>(*m_top, step.block);
                // Set before the handler so that it sees the new choice. SetValue itself does not
                // call the update handler. A bad index or block name is the script's error and is
                // not caught by guarded.
                block.SetValue(step.value);
                if (m_update) {
                    // m_update runs while the arguments are evaluated, so a handler that throws
                    // leaves an error record and no "update" entry.
                    guarded(session, [&] { recordUpdate(session, block, m_update(&block)); });
                }
                break;
            }
            case kindE::MoveManipulator: {
                auto& block = blockAs<SpecifyOrientation>(*m_top, step.block);
                // Origin and both axes are set first, so one move gives one update call and the
                // handler does not see a half-moved manipulator.
                block.SetOrigin({step.origin[0], step.origin[1], step.origin[2]});
                block.SetXAxis({step.xAxis[0], step.xAxis[1], step.xAxis[2]});
                block.SetYAxis({step.yAxis[0], step.yAxis[1], step.yAxis[2]});
                if (m_update) {
                    guarded(session, [&] { recordUpdate(session, block, m_update(&block)); });
                }
                break;
            }
            case kindE::Apply:
                if (m_apply) {
                    guarded(session, [&] {
                        // Playing goes on after Apply whatever the answer or error, as the dialog
                        // stays open until a Respond step.
                        const int answer = m_apply();
                        session.ui.interactive.blockStylerAnswers.push_back("apply " +
                                                                            std::to_string(answer));
                    });
                }
                break;
            case kindE::Respond:
                // Leaves Show at once; steps after this one are not played.
                return static_cast<Selection::Response>(step.response);
            }
        }
        return Selection::ResponseCancel; // the script ended with the dialog open
    });
}

} // namespace BlockStyler

} // namespace NXOpen
