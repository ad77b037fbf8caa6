// The fixture of the NX model objects' tests: the root's fixture with the NX documents in the
// seam, a block part saved in the test's folder, the family template "M" (rows "M80" and
// "M90", key column "OS_PART_NAME") with "M80" made and loaded, an assembly with a component,
// and the creation warnings among the captured trace lines.
#pragma once

#include "proxies/cadDocumentC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"

#include "uf_defs.h"

#include <ostream>
#include <string>
#include <vector>

#include "rootFixture.h"

namespace proxyTest {

/// One creation warning: level, source and message.
struct warningS {
    int m_level;
    std::string m_source;
    std::string m_message;
    friend bool operator==(const warningS&, const warningS&) = default;
    friend std::ostream& operator<<(std::ostream& out, const warningS& w) {
        return out << "{" << w.m_level << ", \"" << w.m_source << "\", \"" << w.m_message << "\"}";
    }
};

class modelFixtureC : public rootFixtureC {
protected:
    void SetUp() override;

    /// A part "<name>.prt" holding a block 100 x 50 x 20, saved and left loaded.
    tag_t blockPart(const std::string& name);
    /// The template "M.prt" with rows M80 and M90; M80's member made (saved) and loaded.
    void makeFamily();
    /// An assembly "<name>.prt" with one component of the part file, saved.
    tag_t assemblyWith(const std::string& name, const std::string& partFile);
    /// The creation warnings captured so far, in order.
    std::vector<warningS> warnings() const;
    /// The warnings of level 25 whose source names the geometry engine.
    std::vector<warningS> geometryWarnings() const;

    tag_t m_template = NULL_TAG;
    tag_t m_family = NULL_TAG;
    tag_t m_m80 = NULL_TAG;
    tag_t m_m80Instance = NULL_TAG;
    tag_t m_component = NULL_TAG;
};

/// A document, model definition or representation over the tag.
ProxyPtrT<KivoCadProxies::cadDocumentC> documentOver(tag_t tag);
ProxyPtrT<KivoCadProxies::cadModelDefinitionC> modelOver(tag_t tag);
ProxyPtrT<KivoCadProxies::cadModelRepresentationC> representationOver(tag_t tag, int row = -1);
/// The representations of an array, in order.
std::vector<ProxyPtrT<KivoCadProxies::cadModelRepresentationC>>
representationsOf(const mzComVariantArrayC& array);
/// The part tag behind a representation made by the NX model definition (its strategy's tag).
tag_t tagOf(const ProxyPtrT<KivoCadProxies::cadModelRepresentationC>& representation);
/// The root's representation-type flags of the names.
int32_t typeFlags(std::initializer_list<const char*> names);

} // namespace proxyTest
