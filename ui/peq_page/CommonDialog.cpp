/*
 * Builds the panel's message dialog and the helpers that open it. The constructor lays out the
 * message and buttons and decides which button Enter presses; showCommonDialog creates the dialog
 * on the heap and opens it without waiting. The answer comes back later through the confirm
 * callback, or not at all when the dialog is cancelled or closeWhen rejects it.
 */
#include "ui/peq_page/CommonDialog.h"

#include "ui/peq_page/PageStyle.h"

#include "ui/generated/intl/S.h"
#include "ui/view/DesignScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace dsp_panel {

CommonDialog::CommonDialog(const QString& message, std::function<void()> onConfirm, bool isGoneCancel, QWidget* parent,
                           const DialogConfirm& confirm)
    : QDialog(parent), message_(new QLabel(message, this)), onConfirm_(std::move(onConfirm)) {
    // Closing deletes the object, so a CommonDialog must be made with new and not be used after it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // Dark like the panel behind it.
    setStyleSheet(page_style::dialogStyleSheet());

    QFont font = this->font();
    font.setPixelSize(std::max(12, static_cast<int>(std::lround(px(20)))));
    setFont(font);

    message_->setWordWrap(true);
    message_->setMinimumWidth(static_cast<int>(px(360)));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (!isGoneCancel) {
        cancel_ = new QPushButton(S::of().cancel(), this);
        connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(cancel_);
    }
    confirm_ = new QPushButton(confirm.text.isEmpty() ? S::of().confirm() : confirm.text, this);
    // Without Cancel the choice is always Confirm. With Cancel it is Cancel, unless the caller set
    // isDefault.
    QPushButton* byDefault = cancel_ && !confirm.isDefault ? cancel_ : confirm_;
    // An auto-default button becomes the default when it gets the focus. Switching that off for
    // the other button keeps Enter on the chosen one even after Tab. cancel_ is null in a dialog
    // without Cancel, hence the check.
    for (QPushButton* button : {cancel_, confirm_}) {
        if (button)
            button->setAutoDefault(button == byDefault);
    }
    byDefault->setDefault(true);
    connect(confirm_, &QPushButton::clicked, this, [this] {
        // The action may open the next dialog; this one is gone by then.
        auto action = std::move(onConfirm_);
        // From here on only the local action is used, not the member it was moved from.
        accept();
        if (action)
            action();
    });
    buttons->addWidget(confirm_);

    auto* layout = new QVBoxLayout(this);
    const int margin = static_cast<int>(px(24));
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    layout->addWidget(message_);
    layout->addLayout(buttons);
    byDefault->setFocus();
}

// The subscription lives in closing_, so a second call takes the place of the first. Closing goes
// through reject, so onConfirm_ does not run.
void CommonDialog::closeWhen(BaseController& controller, std::function<bool()> answered) {
    closing_ = controller.listen([this, answered = std::move(answered)] {
        if (answered())
            reject();
    });
}

QString CommonDialog::message() const {
    return message_->text();
}

CommonDialog* showCommonDialog(QWidget* context, const QString& message, std::function<void()> onConfirm,
                               bool isGoneCancel, const DialogConfirm& confirm) {
    // Without a context the dialog has no parent and is a window of its own.
    auto* dialog =
        new CommonDialog(message, std::move(onConfirm), isGoneCancel, context ? context->window() : nullptr, confirm);
    dialog->open();
    return dialog;
}

CommonDialog* showDeviceNotFoundDialog(QWidget* context, std::function<void()> onRetry) {
    const S& s = S::of();
    // Cancel is kept, and isDefault is set so that Enter retries instead of cancelling.
    return showCommonDialog(context, s.title_device_not_found() + QStringLiteral("\n\n") + s.device_not_found_help(),
                            std::move(onRetry), false, DialogConfirm{s.retry(), true});
}

}  // namespace dsp_panel
