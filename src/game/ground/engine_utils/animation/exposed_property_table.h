#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace corvane {

// Names objects for the state behaviours of an animated object, which refer to them by a hashed name.
class ExposedPropertyTable final : public Component {
public:
    struct PropertyReference {
        int Id = 0;
        Ref<Object> Value;

        static void Describe(Fields<PropertyReference>& f);
    };

    static void Describe(Fields<ExposedPropertyTable>& f);

    void SetReferenceValue(int id, Ref<Object> value);
    // `idValid` tells an id whose value is null from one that is not there.
    Ref<Object> GetReferenceValue(int id, bool& idValid) const;
    void ClearReferenceValue(int id);

    // Absent until the first entry.
    const std::optional<std::vector<PropertyReference>>& Properties() const { return _properties; }

private:
    std::optional<std::vector<PropertyReference>> _properties;
};

} // namespace corvane
