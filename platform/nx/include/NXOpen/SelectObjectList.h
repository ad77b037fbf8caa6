// The object lists builders take (faces, any objects): kept in the order they were added,
// each once. A list belongs to its builder and holds proxies, which the session owns.
#pragma once

#include <algorithm>
#include <vector>

namespace NXOpen {

class Face;
class NXObject;

template <class T> class SelectObjectListT {
public:
    /* False when the object is already in the list (or null). */
    bool Add(T* object) {
        if (!object || Contains(object)) {
            return false;
        }
        m_objects.push_back(object);
        return true;
    }
    /* True when any of the objects was added. */
    bool Add(const std::vector<T*>& objects) {
        bool added = false;
        for (T* object : objects) {
            added = Add(object) || added;
        }
        return added;
    }
    /* False when the object is not in the list. */
    bool Remove(T* object) {
        auto at = std::find(m_objects.begin(), m_objects.end(), object);
        if (at == m_objects.end()) {
            return false;
        }
        m_objects.erase(at);
        return true;
    }
    void Clear() { m_objects.clear(); }
    int Size() const { return static_cast<int>(m_objects.size()); }
    std::vector<T*> GetArray() const { return m_objects; }
    bool Contains(const T* object) const {
        return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
    }

private:
    std::vector<T*> m_objects;
};

class SelectNXObjectList : public SelectObjectListT<NXObject> {};
class SelectFaceList : public SelectObjectListT<Face> {};

} // namespace NXOpen
