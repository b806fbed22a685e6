#pragma once

#include "base/log.h"
#include "base/object.h"

namespace corvane {

// The store's billing.
class IBankProvider {
public:
    virtual ~IBankProvider() = default;
};

// Billing through the services SDK.
class NuvraBankProvider final : public Object, public IBankProvider {
public:
    NuvraBankProvider() { NotBuilt("the bank provider's products and purchases"); }
};

} // namespace corvane
