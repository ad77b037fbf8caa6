// JT export. No open JT writer exists: the creator writes a placeholder file whose first line
// says so ("NXSTANDIN-JT-PLACEHOLDER v1 (not a JT file)") followed by the settings and levels
// of detail as JSON, which tests read back (inspect::lastJtSettings).
#pragma once

#include "Builder.h"
#include "NXString.h"

#include <memory>
#include <vector>

namespace NXOpen {

// One level of detail: how finely it is tessellated and simplified.
class LodSetting {
public:
    void SetTessOption(int option) { m_tessOption = option; }
    void SetChordal(double chordal) { m_chordal = chordal; }
    void SetAngular(double angular) { m_angular = angular; }
    void SetSimplify(double simplify) { m_simplify = simplify; }
    void SetAdvancedCompression(double compression) { m_compression = compression; }
    int TessOption() const { return m_tessOption; }
    double Chordal() const { return m_chordal; }
    double Angular() const { return m_angular; }
    double Simplify() const { return m_simplify; }
    double AdvancedCompression() const { return m_compression; }

private:
    int m_tessOption = 0;
    double m_chordal = 0.0;
    double m_angular = 0.0;
    double m_simplify = 0.0;
    double m_compression = 0.0;
};

// The levels of a JT creator; levels are made by NewLevel and take part once appended.
class LodList {
public:
    LodSetting* NewLevel();
    void Append(LodSetting* level);
    int Length() const { return static_cast<int>(m_levels.size()); }
    const std::vector<LodSetting*>& Levels() const { return m_levels; }

private:
    std::vector<std::unique_ptr<LodSetting>> m_made;
    std::vector<LodSetting*> m_levels;
};

class JtCreator : public Builder {
public:
    using Builder::Builder;
    void SetAppendRefset(bool on) { m_appendRefset = on; }
    void SetAutolowLod(bool on) { m_autoLowLod = on; }
    void SetJtfileStructure(int structure) { m_structure = structure; }
    void SetJtWrite(int write) { m_write = write; }
    void SetOutputJtFile(const NXString& file) { m_output = file; }
    void SetMergeSolids(bool on) { m_mergeSolids = on; }
    void SetPreciseGeom(bool on) { m_precise = on; }
    void SetIncludePmi(int pmi) { m_pmi = pmi; }
    void SetTessOption(int option) { m_tessOption = option; }
    void SetLighweightLabel(const NXString& label) { m_label = label; }
    void SetConfigFile(const NXString& file) { m_config = file; }
    NXOpen::LodList* LodList() { return &m_lods; }
    /* Writes the placeholder for the work part; no output file throws NX_ERR_EXPORT_FAILED.
       Answers nullptr. */
    NXObject* Commit() override;

private:
    bool m_appendRefset = false;
    bool m_autoLowLod = false;
    int m_structure = 0;
    int m_write = 0;
    NXString m_output;
    bool m_mergeSolids = false;
    bool m_precise = false;
    int m_pmi = 0;
    int m_tessOption = 0;
    NXString m_label;
    NXString m_config;
    NXOpen::LodList m_lods;
};

class PvtransManager {
public:
    JtCreator* CreateJtCreator();
};

} // namespace NXOpen
