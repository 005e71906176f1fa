#pragma once

#include "helpers/Engine.h"

#include <queue>

namespace Tarvend::Quellmoor::inline UI {

/// The news ticker: runs each message from right to left a few times.
class MarqueeView : public Component {
public:
    static constexpr Vec2 START_POS{-200.0f, 0.0f};
    static constexpr float WindowWidth = 160.0f; ///< A line enters at `START_POS` and leaves this far to the left.

    float m_Duration = 10.0f;
    float m_Speed = 100.0f; ///< Units a second.
    int m_Loop = 3;         ///< Passes of each message.
    Ref<Label> m_Text;
    Ref<Object> m_Ground; ///< Shows while a message runs.

    /// Dropped when three messages are waiting already.
    void AddMessage(std::string msg);

private:
    void onUpdate() override;
    void beginNextMessage();

    std::queue<std::string> m_MessegeQueue;
    bool m_IsEnd = true;
    int m_LoopingCount = 0;
    float m_TextLength = 0.0f;
    float m_Distance = 0.0f; // Where a pass ends.
};

} // namespace Tarvend::Quellmoor::inline UI
