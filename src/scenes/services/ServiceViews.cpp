/*
 * Puts the service dialogs on two canvases under one "Services" node and lets each builder fill in
 * the hub. It also holds the emblem that several dialogs can share.
 */
#include "scenes/services/ServiceViews.h"

#include "scenes/SceneList.h"
#include "scenes/services/ServiceDialogs.h"
#include "services/notifications/KDLocalNotificationManager.h"

namespace Tarvend::Quellmoor::Scenes {

void addServiceViews(Node root, QuellmoorGame& app) {
    const Node views = root.child("Services");
    views.add<NotificationLifecycle>();

    // Just above the app's other dialogs, since the settings open some of these.
    const Node dialogs = views.canvas("Service Dialogs", CanvasOrder::AppDialogs + 1);
    addVideoOffers(dialogs, app);
    addNotificationPrompt(dialogs, app);
    addContactDialogs(dialogs, app);
    addTransferDialog(dialogs);
    addDebugPanel(dialogs, app);

    // On a canvas of its own, one step below the alerts, so that an alert can still cover it.
    addConsentDialog(views.canvas("Consent", CanvasOrder::Alerts - 1), app);
}

// The glow is made first, so the picture lies over it. It scales with `side`: the default 150
// gives a glow of 315.
Node emblem(Node frame, std::string_view picture, Color glow, float side) {
    const Node root = frame.child("Emblem");
    Style::glow(root, "Glow", side * 2.1f, glow.withAlpha(0.45f));
    Style::icon(root, "Picture", picture, side);
    return root;
}

} // namespace Tarvend::Quellmoor::Scenes
