// Blocks of a block-styler dialog: the base of every block, the top block that holds the others
// and a block's property list.
#pragma once

#include "../NXString.h"

#include <memory>
#include <string>
#include <vector>

namespace NXOpen::BlockStyler {

class UIBlock;

// The named properties of one block. Owned by its block (do not delete).
class PropertyList {
public:
    explicit PropertyList(UIBlock* block) : m_block(block) {}

    /* "Value" of an enumeration block: its value as a member text (an unknown property or
       member throws NXException, NX_ERR_INVALID_ARGUMENT). */
    void SetEnumAsString(const NXString& name, const NXString& value);
    NXString GetEnumAsString(const NXString& name);

private:
    UIBlock* m_block;
};

// Owned by its dialog; valid until the dialog is deleted.
class UIBlock {
public:
    UIBlock(std::string name, std::string type);
    virtual ~UIBlock();
    UIBlock(const UIBlock&) = delete;
    UIBlock& operator=(const UIBlock&) = delete;

    NXString Name() const { return m_name; }
    /* The block's kind as the dialog file names it ("Enumeration", "SpecifyOrientation"). */
    NXString Type() const { return m_type; }
    NXString Label() const { return m_label; }
    void SetLabel(const NXString& label) { m_label = label.str(); }
    PropertyList* GetProperties() { return &m_properties; }

private:
    std::string m_name;
    std::string m_type;
    std::string m_label;
    PropertyList m_properties;
};

// The dialog's top block: it holds the blocks the dialog file describes.
class CompositeBlock : public UIBlock {
public:
    CompositeBlock();
    ~CompositeBlock() override;

    /* The block of that name; an unknown name throws NXException (NX_ERR_BLOCK_NOT_FOUND). */
    UIBlock* FindBlock(const NXString& name);

    void add(std::unique_ptr<UIBlock> block);
    const std::vector<std::unique_ptr<UIBlock>>& blocks() const { return m_blocks; }

private:
    std::vector<std::unique_ptr<UIBlock>> m_blocks;
};

} // namespace NXOpen::BlockStyler
