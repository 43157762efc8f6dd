#pragma once

#include "ui/controller/BaseController.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace dsp_panel {

// How the confirm button of a dialog with Cancel reads and whether Enter presses it. By default a
// dialog with Cancel asks before something that cannot be undone, so Enter cancels.
struct DialogConfirm {
    QString text;            // empty: the text of `confirm`
    bool isDefault = false;  // Enter presses confirm instead of Cancel
};

// The panel's message dialog: a message in black and a Confirm button, optionally preceded by Cancel.
// It opens window-modal without blocking the caller and deletes itself when closed.
class CommonDialog : public QDialog {
    Q_OBJECT
public:
    CommonDialog(const QString& message, std::function<void()> onConfirm, bool isGoneCancel, QWidget* parent,
                 const DialogConfirm& confirm = {});

    QString message() const;
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }  // null when the dialog has no Cancel

    // Closes the dialog, as Cancel would, as soon as `answered` holds after a change of `controller`: the
    // situation it asks about has settled by itself. The controller must outlive the dialog.
    void closeWhen(BaseController& controller, std::function<bool()> answered);

private:
    QLabel* message_;
    QPushButton* cancel_ = nullptr;
    QPushButton* confirm_;
    std::function<void()> onConfirm_;
    BaseController::Subscription closing_;
};

// Opens the message dialog over `context`'s window. Cancel closes it; Confirm closes it first and then
// runs `onConfirm`. With `isGoneCancel` only Confirm is offered.
CommonDialog* showCommonDialog(QWidget* context, const QString& message, std::function<void()> onConfirm = {},
                               bool isGoneCancel = false, const DialogConfirm& confirm = {});

// Opens the "Device not found!" dialog: what was searched and what to check, with Cancel and Retry
// (the default), which runs `onRetry`.
CommonDialog* showDeviceNotFoundDialog(QWidget* context, std::function<void()> onRetry);

}  // namespace dsp_panel
