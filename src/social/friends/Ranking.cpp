#include "social/friends/Ranking.h"

namespace Tarvend::Quellmoor::Ranking {

void showRank(int rank, const Medals& medals, Image& medal, Label& number) {
    const bool hasMedal = rank >= 1 && rank <= std::ssize(medals);
    medal.object().setActive(hasMedal);
    number.object().setActive(!hasMedal);
    number.text = rank > 0 ? std::to_string(rank) : "";
    if (hasMedal)
        medal.sprite = medals[rank - 1];
}

void focusOn(int rowIndex, Object& content) {
    if (rowIndex < VisibleRows)
        return;
    // The next two rows come in at the foot of the view, and any later one in its middle.
    const int rowsAbove = rowIndex < VisibleRows + 2 ? VisibleRows - 1 : 4;
    content.setAnchoredPosition({content.anchoredPosition().x, RowHeight * static_cast<float>(rowIndex - rowsAbove)});
}

} // namespace Tarvend::Quellmoor::Ranking
