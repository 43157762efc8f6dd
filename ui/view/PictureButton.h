#pragma once

#include <QAbstractButton>
#include <QImage>

namespace dsp_panel {

// A button that is only a picture (the number controls' arrows), drawn as large as fits and centred.
// Until the picture has loaded the button is invisible but works.
class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    PictureButton(const QString& assetPath, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace dsp_panel
