/*
 * The first call to `app` or `androidObj` creates the component through `Shared`, and its creation
 * parses the platform's parameters into `csApp`, which later calls just read.
 */
#include "social/network/QMNetwork.h"

#include "device/Phone.h"
#include "engine/io/JsonRecord.h"
#include "services/PersistentComponent.h"

namespace Tarvend::Quellmoor {

QMNetwork& QMNetwork::Shared() {
    return persistentComponent(Instance, "QMNetwork");
}

device::Phone& QMNetwork::androidObj() {
    // Called only so that the instance exists before the phone is used.
    Shared();
    return device::phone();
}

void QMNetwork::onCreate() {
    Instance = this;
    readJson(parseJson(VXNativeEvent::CommonParams()), csApp);
}

} // namespace Tarvend::Quellmoor
