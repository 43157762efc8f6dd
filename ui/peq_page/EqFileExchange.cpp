#include "ui/peq_page/EqFileExchange.h"

#include "channel/BasicMessageChannel.h"
#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/CommonDialog.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/util/DebugLog.h"
#include "ui/util/EqFileReader.h"
#include "ui/util/FileUtil.h"

#include <QFileDialog>
#include <QTimer>

namespace dsp_panel {

namespace {

// The file's values go into the controllers, which notify the views and send them to the device.
class ControllerTarget final : public EqFileTarget {
public:
    explicit ControllerTarget(ControllerRegistry& registry)
        : peq_(registry.get<PeqController>()),
          drcdre_(registry.get<DrcdreController>()),
          compressor_(registry.get<CompressorController>()),
          limiter_(registry.get<LimiterController>()) {}

    void setBypassed(bool bypassed) override { peq_.setBypassed(bypassed); }
    void setPeq(const Peq& band, int index) override { peq_.setPeq(band, index); }

    void setDynamics(DynamicsStage stage, DynamicsParam param, double value) override {
        switch (stage) {
        case DynamicsStage::Drcdre:
            return setDrcdre(param, value);
        case DynamicsStage::Compressor:
            return setCompressor(param, value);
        case DynamicsStage::Limiter:
            return setLimiter(param, value);
        }
    }

private:
    void setDrcdre(DynamicsParam param, double value) {
        switch (param) {
        case DynamicsParam::Threshold:
            return drcdre_.setThreshold(value);
        case DynamicsParam::Attack:
            return drcdre_.setAttackTime(value);
        case DynamicsParam::Release:
            return drcdre_.setRelease(value);
        case DynamicsParam::Ratio:
            return drcdre_.setRatio(value);
        case DynamicsParam::Depth:
            return drcdre_.setDepth(value);
        }
    }

    // The reader hands the compressor and the limiter only the params they have.
    void setCompressor(DynamicsParam param, double value) {
        switch (param) {
        case DynamicsParam::Threshold:
            return compressor_.setThreshold(value);
        case DynamicsParam::Attack:
            return compressor_.setAttck(value);
        case DynamicsParam::Release:
            return compressor_.setRelease(value);
        case DynamicsParam::Ratio:
            return compressor_.setRatio(value);
        case DynamicsParam::Depth:
            return;
        }
    }

    void setLimiter(DynamicsParam param, double value) {
        switch (param) {
        case DynamicsParam::Threshold:
            return limiter_.setThreshold(value);
        case DynamicsParam::Attack:
            return limiter_.setAttck(value);
        case DynamicsParam::Release:
            return limiter_.setRelease(value);
        case DynamicsParam::Ratio:
        case DynamicsParam::Depth:
            return;
        }
    }

    PeqController& peq_;
    DrcdreController& drcdre_;
    CompressorController& compressor_;
    LimiterController& limiter_;
};

}  // namespace

QString QtEqFilePicker::saveFilePath(QWidget* parent, const QString& title, const QString& proposedName) {
    return QFileDialog::getSaveFileName(parent, title, proposedName);
}

QString QtEqFilePicker::openFilePath(QWidget* parent, const QString& title) {
    return QFileDialog::getOpenFileName(parent, title, QString(), QStringLiteral("*.xml"));
}

EqFileSnapshot currentEqFileSnapshot(const ControllerRegistry& registry) {
    const auto& peq = registry.get<PeqController>();
    EqFileSnapshot snapshot;
    snapshot.preset = registry.get<PresetsController>().record().presets;
    snapshot.bypassed = peq.isBypassed();
    for (const auto& band : peq.peqList())
        snapshot.bands.push_back(*band);
    snapshot.volume = registry.get<VolumeController>().record().volume;
    snapshot.drcdre = registry.get<DrcdreController>().record();
    snapshot.compressor = registry.get<CompressorController>().record();
    snapshot.limiter = registry.get<LimiterController>().record();
    return snapshot;
}

QString doingReadingImportFile(const QString& path, ControllerRegistry& registry) {
    const auto text = FileUtil::readTextFile(path, kMaxImportFileBytes);
    ControllerTarget target(registry);
    if (!text || !readEqFile(*text, target)) {
        debugLog("xmldecode error");
        return S::of().import_file_error();
    }
    return S::of().import_file_success();
}

EqFileExchange::EqFileExchange(PEQPage& page, ControllerRegistry& registry, channel::BinaryMessenger& messenger,
                               std::unique_ptr<EqFilePicker> picker)
    : page_(page), registry_(registry), picker_(std::move(picker)) {
    const auto onMenuItem = [this, alive = std::weak_ptr<bool>(alive_)](void (EqFileExchange::*flow)()) {
        return [this, alive, flow](const channel::Value&) {
            if (alive.lock())
                (this->*flow)();
        };
    };
    channel::BasicMessageChannel(messenger, kExportChannel)
        .setMessageHandler(onMenuItem(&EqFileExchange::_registerExportTxtHandler));
    channel::BasicMessageChannel(messenger, kImportChannel)
        .setMessageHandler(onMenuItem(&EqFileExchange::_registerImportTxtHandler));
}

void EqFileExchange::_registerExportTxtHandler() {
    const QString tips = S::of().save_file_tips();
    const QString path = picker_->saveFilePath(&page_, tips, QString::fromLatin1(kProposedFileName));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".xml"), Qt::CaseSensitive)) {
        showResult(tips);
        return;
    }
    debugLog("outputfile:" + path.toStdString());
    debugLog("export text");
    const std::string text = writeEqFile(currentEqFileSnapshot(registry_));
    if (FileUtil::saveFile(QString::fromStdString(text), path))
        showResult(S::of().export_success_to() + path);
    else
        showResult(S::of().export_fail());
}

void EqFileExchange::_registerImportTxtHandler() {
    const QString tips = S::of().save_file_tips();
    const QString path = picker_->openFilePath(&page_, tips);
    if (path.isEmpty())
        return;
    if (path.endsWith(QStringLiteral(".xml"), Qt::CaseSensitive)) {
        debugLog("path:" + path.toStdString());
        page_.runImport(path);
    } else {
        showResult(tips);
    }
    debugLog("import text:" + path.toStdString());
}

void EqFileExchange::doingReadingImportFile(const QString& path, Done done) {
    // Bound to the page: the timer dies with it, and the registry the page works on outlives it.
    QTimer::singleShot(0, &page_, [&registry = registry_, path, done = std::move(done)] {
        done(dsp_panel::doingReadingImportFile(path, registry));
    });
}

void EqFileExchange::showResult(const QString& message) { showCommonDialog(&page_, message, {}, true); }

}  // namespace dsp_panel
