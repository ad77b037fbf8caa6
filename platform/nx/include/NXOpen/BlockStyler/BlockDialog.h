// A block-styler dialog, made from a dialog file (UI::CreateDialog). The file is the stand-in's
// own JSON form: {"label": "...", "blocks": {"enum0": {"type": "Enumeration", "members": [...],
// "label": "..."}, "manip0": {"type": "SpecifyOrientation"}}}.
#pragma once

#include "../Callback.h"
#include "../Selection.h"

#include <memory>
#include <string>

namespace NXOpen::BlockStyler {

class CompositeBlock;
class UIBlock;

// Owned by its creator, who deletes it.
class BlockDialog {
public:
    using ApplyCallback = Callback<int>;
    using UpdateCallback = Callback<int, UIBlock*>;
    using InitializeCallback = Callback<void>;
    using DialogShownCallback = Callback<void>;

    BlockDialog(std::string file, std::unique_ptr<CompositeBlock> top);
    ~BlockDialog();
    BlockDialog(const BlockDialog&) = delete;
    BlockDialog& operator=(const BlockDialog&) = delete;

    void AddApplyHandler(const ApplyCallback& callback);
    void AddUpdateHandler(const UpdateCallback& callback);
    void AddInitializeHandler(const InitializeCallback& callback);
    void AddDialogShownHandler(const DialogShownCallback& callback);

    CompositeBlock* TopBlock();

    /* Runs the dialog: the initialize and dialog-shown handlers, then the user's steps (an
       update per change of a block, apply per Apply) until the dialog closes; answers its
       response (OK 3, cancel 2). An exception a handler throws is caught, recorded and shown
       in an error box titled "Block Styler"; the dialog goes on. */
    Selection::Response Show();

private:
    std::string m_file;
    std::unique_ptr<CompositeBlock> m_top;
    ApplyCallback m_apply;
    UpdateCallback m_update;
    InitializeCallback m_initialize;
    DialogShownCallback m_shown;
};

} // namespace NXOpen::BlockStyler
