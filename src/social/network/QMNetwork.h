#pragma once

#include "helpers/Engine.h"
#include "services/platform/VXNativeEvent.h"

namespace device {
class Phone;
}

namespace Tarvend::Quellmoor {

/// Holds the device's parameters, which are read once in a run.
class QMNetwork : public Component {
public:
    static inline Ref<QMNetwork> Instance;

    /// Makes the instance when there is none.
    static QMNetwork& Shared();
    /// Every field is empty when the device gave nothing usable.
    static const VXApp& app() { return Shared().csApp; }
    static device::Phone& androidObj();

private:
    void onCreate() override;

    VXApp csApp;
};

} // namespace Tarvend::Quellmoor
