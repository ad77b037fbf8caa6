// The base of builders: a builder collects settings, Commit makes the object, Destroy frees
// the builder (a builder that is never destroyed shows in inspect::liveBuilders()).
#pragma once

#include "../uf_defs.h"

#include <vector>

namespace NXOpen {

class NXObject;

class Builder {
public:
    explicit Builder(tag_t part);
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    /* Makes the object; a refused commit throws NXException and makes nothing. */
    virtual NXObject* Commit() = 0;
    /* What the last commit made. */
    std::vector<NXObject*> GetCommittedObjects() const;
    /* Frees the builder (and what it made for itself and nothing used); the pointer is invalid
       afterwards. */
    void Destroy();

protected:
    virtual ~Builder();
    /* Called by Destroy before the builder is freed. */
    virtual void Release() {}
    tag_t Part() const { return m_part; }
    void SetCommitted(std::vector<tag_t> objects) { m_committed = std::move(objects); }

private:
    tag_t m_part;
    std::vector<tag_t> m_committed;
};

} // namespace NXOpen
