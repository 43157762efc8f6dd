#include "ui/generated/intl/S.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <utility>

namespace dsp_panel {
namespace {

std::shared_ptr<const QTranslator> loadTable(const QString& name) {
    const QString path = QStringLiteral(":/i18n/dsp_panel_%1.qm").arg(name);
    if (!QFile::exists(path))
        return nullptr;
    auto table = std::make_shared<QTranslator>();
    if (!table->load(path))
        return nullptr;
    return table;
}

// Qt's own texts (a file dialog's buttons and labels, a message box's Yes and No) in the panel's language:
// Debian's qt6-translations-l10n puts their tables in the toolkit's translations folder. The one of the
// language before is taken away; English needs none.
void installToolkitTable(const QString& name) {
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (!QCoreApplication::instance() || name == QLatin1String("en"))
        return;
    auto table = std::make_unique<QTranslator>();
    if (!table->load(QStringLiteral("qtbase_") + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(table.get());
    installed = std::move(table);
}

}  // namespace

// The catalogue in force, shared by every screen; English until the root loads its locale.
std::unique_ptr<S>& S::inForce() {
    static std::unique_ptr<S> catalogue;
    return catalogue;
}

S::S(QString name, std::shared_ptr<const QTranslator> table) : name_(std::move(name)), table_(std::move(table)) {}

QString S::localeName(const AppLocale& locale) {
    const QString language = locale.canonicalLanguage();
    const QString country = locale.canonicalCountry();
    return country.isEmpty() ? language : language + u'_' + country;
}

const S& S::of() {
    if (!inForce())
        return load(AppLocale{QStringLiteral("en"), {}, {}});
    return *inForce();
}

const S& S::load(const AppLocale& locale) {
    const QString name = localeName(locale);
    inForce().reset(new S(name, loadTable(name)));
    installToolkitTable(name);
    return *inForce();
}

QString S::text(const char* key, const char* english) const {
    if (table_) {
        // Id-based messages live in the empty context with the id in place of a source text.
        const QString translated = table_->translate("", key);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(english);
}

}  // namespace dsp_panel
