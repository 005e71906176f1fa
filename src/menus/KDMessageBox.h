#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

class OpenCloseDialog;

/// The one modal box in which every part of the game asks its questions and shows its notices.
class KDMessageBox : public Component {
public:
    // What the callback is told.
    static constexpr int Cancelled = 0;
    static constexpr int Confirmed = 1;

    Ref<OpenCloseDialog> m_OpenCloseDialog;
    Ref<Label> m_TitleText;
    Ref<Label> m_ContentText;
    Ref<Object> m_CloseButton;
    Ref<Object> m_CloseImage;
    Ref<Object> m_ConfirmButton; ///< Both carry their caption in "ButtonFrame/Label".
    Ref<Object> m_CancelButton;

    /// Shows the box at once, in place of whatever it showed. An empty `buttonText2` leaves one button.
    void ShowMessageBox(std::string title, std::string content, std::string buttonText1, std::string buttonText2,
                        Callback<int> OnButtonClick, bool closeAfterClick, bool showCloseButton);
    /// The usual notice: two rows of the string table, an OK button and a cross.
    void ShowNotice(std::string_view titleKey, std::string_view contentKey, Callback<int> OnButtonClick = {});
    /// Does not call back.
    void Hide();

    void OnClickConfirmButton() { answer(Confirmed); }
    void OnClickCancelButton() { answer(Cancelled); }
    void ClickAndroidBackButtonWithMessageBox();

private:
    void answer(int button);

    bool m_ShouldCloseAfterClickButton = true;
    Callback<int> OnMessageBoxButtonClick;
};

} // namespace Tarvend::Quellmoor::inline UI
