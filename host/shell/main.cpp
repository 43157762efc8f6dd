#include "channel/BinaryMessenger.h"
#include "ui/DspPanel.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    channel::Messenger messenger;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarn DSP"));
    window.setCentralWidget(dsp_panel::createRootView(messenger.ui(), &window));
    window.resize(1920, 1080);
    window.show();
    return app.exec();
}
