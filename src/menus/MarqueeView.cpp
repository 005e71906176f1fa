/*
 * Shows queued messages one after another: `AddMessage` wakes the object and queues, and
 * `onUpdate` takes the next message when none is running and moves it left.
 */
#include "menus/MarqueeView.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {
constexpr std::size_t MostWaiting = 3;
} // namespace

void MarqueeView::AddMessage(std::string msg) {
    // The running message has left the queue, so it does not count.
    if (m_MessegeQueue.size() >= MostWaiting)
        return;
    object().setActive(true);
    m_MessegeQueue.push(std::move(msg));
}

void MarqueeView::onUpdate() {
    if (m_IsEnd && !m_MessegeQueue.empty())
        beginNextMessage();
    m_Ground->setActive(!m_IsEnd);
    if (m_IsEnd)
        return;

    Object& line = m_Text->object();
    if (line.anchoredPosition().x > m_Distance)
        line.setAnchoredPosition(line.anchoredPosition() - Vec2(m_Speed * Time::delta(), 0.0f));
    else if (--m_LoopingCount > 0)
        line.setAnchoredPosition(START_POS);
    else
        m_IsEnd = true;
}

void MarqueeView::beginNextMessage() {
    m_Text->text = std::move(m_MessegeQueue.front());
    m_MessegeQueue.pop();
    m_LoopingCount = m_Loop;
    m_TextLength = m_Text->preferredSize().x;
    // A text 300 wide ends its pass at -200 - 300 - 160 = -660.
    m_Distance = START_POS.x - m_TextLength - WindowWidth;
    m_Text->object().setAnchoredPosition(START_POS);
    m_IsEnd = false;
}

} // namespace Tarvend::Quellmoor::inline UI
