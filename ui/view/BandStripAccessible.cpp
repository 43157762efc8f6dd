/*
 * Presents the painted band strip to assistive tools as a tree of Qt accessibility interfaces,
 * because its columns and fields are not widgets that Qt could describe by itself. The factory
 * wraps a strip in a root interface, which at construction builds one column per band and four
 * parts below each column. These interfaces keep only a band index and a part, and read texts,
 * rectangles, focus and values from the strip and its controller when asked. A value set by a tool
 * goes to the controller directly. The announce functions look a part up through the root and
 * raise an event on it, so the factory has to be installed before Qt is first asked about a strip.
 */
#include "ui/view/BandStripAccessible.h"

#include "ui/controller/PeqController.h"
#include "ui/generated/intl/S.h"
#include "ui/util/PanelSnap.h"
#include "ui/view/NumberControlWidget.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>
#include <vector>

namespace dsp_panel {

namespace {

using Part = BandStrip::Part;

// An empty rectangle stays empty instead of being moved to a screen position, so a part scrolled
// out of view has no place on screen and no point can hit it.
QRect onScreen(const BandStrip& strip, const QRect& rect) {
    return rect.isEmpty() ? QRect() : QRect(strip.mapToGlobal(rect.topLeft()), rect.size());
}

class StripAccessible;

// One of a band's type, gain, frequency and Q.
class PartAccessible : public QAccessibleInterface, public QAccessibleValueInterface {
public:
    // The column is kept as a plain pointer for parent() and is not owned; the root's destructor
    // disposes of columns and parts alike.
    PartAccessible(BandStrip* strip, QAccessibleInterface* column, int band, Part part)
        : object_(strip), column_(column), band_(band), part_(part) {}

    bool isValid() const override { return strip() != nullptr; }
    // A part has no QObject of its own, so Qt can reach it only through its parent or its
    // registered id, and events must be built on the interface itself.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return strip() ? strip()->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return column_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override {
        if (!strip())
            return {};
        const S& s = S::of();
        if (t == QAccessible::Name) {
            switch (part_) {
            case Part::Type:
                return s.title_type();
            case Part::Gain:
                return s.title_gain();
            case Part::Freq:
                return s.title_freq();
            default:
                return s.title_q();
            }
        }
        if (t == QAccessible::Value) {
            if (part_ != Part::Type)
                return strip()->partText(band_, part_);
            const PeqList& bands = strip()->controller().peqList();
            // A band past the end of the controller's list gives -1, which ends as an empty text
            // below: with 10 bands in the list, band 12 has no type name.
            const auto type = band_ < static_cast<int>(bands.size()) ? bands[band_]->type : -1;
            // The order must match the controller's type numbers, which index this array: 0
            // peaking, 1 low shelf, 2 high shelf.
            const std::array<QString, 3> names{s.tip_type_peaking(), s.tip_type_low_shelf(), s.tip_type_high_shelf()};
            return type >= 0 && type < 3 ? names[type] : QString();
        }
        return {};
    }

    QRect rect() const override { return strip() ? onScreen(*strip(), strip()->partRect(band_, part_)) : QRect(); }

    // The three type buttons appear as one combo box, since they are alternatives for a single
    // value.
    QAccessible::Role role() const override {
        switch (part_) {
        case Part::Type:
            return QAccessible::ComboBox;
        case Part::Gain:
            return QAccessible::Slider;
        default:
            return QAccessible::SpinBox;
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        if (!strip())
            return state;
        // The strip is one Tab stop, so widget focus alone does not tell which part is meant; the
        // strip's inner focus band and part must match as well.
        state.focused = strip()->hasFocus() && strip()->focusBand() == band_ && strip()->focusPart() == part_;
        state.invisible = strip()->partRect(band_, part_).isEmpty();
        state.offscreen = state.invisible;
        return state;
    }

    // The type is a choice, not a number, so it offers no value interface. The static_cast matters
    // because of the two base classes: the result is a void pointer, and it has to point at the
    // value base, which lies at another address than the object's first base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface && part_ != Part::Type)
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    QVariant currentValue() const override { return strip() ? strip()->fieldValue(band_, part_) : QVariant(); }

    // A value from an assistive tool lands on the band's ladder as a typed one does.
    void setCurrentValue(const QVariant& value) override {
        if (!strip())
            return;
        PeqController& controller = strip()->controller();
        const double v = value.toDouble();
        // Gain is clamped before it is snapped, so a request beyond the limits lands on the ladder
        // at the nearest end of the range. The type part matches none of these branches and is
        // left unchanged.
        if (part_ == Part::Gain)
            controller.setGain(BandStrip::snapGain(std::clamp(v, kBandGainLimits.min, kBandGainLimits.max)), band_);
        else if (part_ == Part::Freq)
            controller.setFreq(snapTypedFrequency(v), band_);
        else if (part_ == Part::Q)
            controller.setQ(snapTypedQ(v), band_);
    }

    QVariant maximumValue() const override { return limits().max; }
    QVariant minimumValue() const override { return limits().min; }
    // Gain reports its even 0.2 dB step; the other parts report 0, giving the tool no fixed step.
    QVariant minimumStepSize() const override { return part_ == Part::Gain ? 0.2 : 0.0; }

private:
    // The last case also catches the type part, which does no harm because interface_cast never
    // hands out a value interface for it.
    ValueLimits limits() const {
        return part_ == Part::Gain ? kBandGainLimits : part_ == Part::Freq ? kBandFreqLimits : kBandQLimits;
    }

    // Held as a QObject: while the strip is being destroyed, Qt may still ask its interfaces, and
    // by then the object is no longer a BandStrip; the cast then gives null instead of a bad pointer.
    QPointer<QObject> object_;
    BandStrip* strip() const { return qobject_cast<BandStrip*>(object_.data()); }
    QAccessibleInterface* column_;
    int band_;
    Part part_;
};

// A band's column.
class ColumnAccessible : public QAccessibleInterface {
public:
    ColumnAccessible(BandStrip* strip, QAccessibleInterface* stripInterface, int band)
        : object_(strip), stripInterface_(stripInterface), band_(band) {}

    // Set after construction because each part needs the finished column as its parent. The order
    // must be that of kFocusParts, since the root looks parts up by their position there.
    void setParts(std::vector<QAccessibleInterface*> parts) { parts_ = std::move(parts); }
    QAccessibleInterface* part(int index) const { return parts_.at(static_cast<std::size_t>(index)); }

    bool isValid() const override { return strip() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return strip() ? strip()->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return stripInterface_; }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < static_cast<int>(parts_.size()) ? parts_[index] : nullptr;
    }
    int childCount() const override { return static_cast<int>(parts_.size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto at = std::find(parts_.begin(), parts_.end(), child);
        return at == parts_.end() ? -1 : static_cast<int>(at - parts_.begin());
    }
    // Only the type buttons and the three fields can be hit; a point on the band number, the
    // slider or its scale gives null although it lies inside the column.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessibleInterface* part : parts_)
            if (part->rect().contains(x, y))
                return part;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (!strip() || !strip()->hasFocus() || strip()->focusBand() != band_)
            return nullptr;
        for (QAccessibleInterface* part : parts_)
            if (part->state().focused)
                return part;
        return nullptr;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text t) const override {
        // Bands count from 0 in the code and from 1 for the user, so band 0 is named with "1".
        if (t == QAccessible::Name)
            return S::of().band_name(QString::number(band_ + 1));
        // Joins each part's name and value into one sentence, in the form "Gain 5.0dB, Frequency
        // 1.02kHz" with the translated names, so that the whole band can be read without visiting
        // its parts.
        if (t == QAccessible::Description && strip()) {
            QStringList values;
            for (QAccessibleInterface* part : parts_)
                values << part->text(QAccessible::Name) + QStringLiteral(" ") + part->text(QAccessible::Value);
            return values.join(QStringLiteral(", "));
        }
        return {};
    }
    QRect rect() const override {
        if (!strip())
            return {};
        const QRect top = strip()->partRect(band_, Part::Number);
        const QRect bottom = strip()->partRect(band_, Part::Q);
        // The number and the Q field span the column from top to bottom, and the scale is added so
        // that its area is covered too. When the band is out of view all three are empty, and so
        // is the result.
        return onScreen(*strip(), top.united(bottom).united(strip()->partRect(band_, Part::Scale)));
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (strip()) {
            state.invisible = strip()->partRect(band_, Part::Number).isEmpty();
            state.offscreen = state.invisible;
            // Selection is the controller's and is separate from keyboard focus: a band can be
            // selected while the strip has no focus.
            state.selected = strip()->controller().selectIndex() == band_;
        }
        state.selectable = true;
        return state;
    }

private:
    // Held as a QObject: while the strip is being destroyed, Qt may still ask its interfaces, and
    // by then the object is no longer a BandStrip; the cast then gives null instead of a bad pointer.
    QPointer<QObject> object_;
    BandStrip* strip() const { return qobject_cast<BandStrip*>(object_.data()); }
    QAccessibleInterface* stripInterface_;
    int band_;
    std::vector<QAccessibleInterface*> parts_;
};

// The strip: its 31 columns, and the number control while one is being typed in.
class StripAccessible : public QAccessibleWidget {
public:
    // Builds the whole tree at once, 31 columns with 4 parts each, 155 interfaces, whether or not
    // the bands are in view. Registering hands each one to Qt's cache, and the returned ids are
    // kept for the destructor.
    explicit StripAccessible(BandStrip* strip) : QAccessibleWidget(strip, QAccessible::Grouping) {
        for (int band = 0; band < BandStrip::kBandCount; ++band) {
            auto* column = new ColumnAccessible(strip, this, band);
            ids_.push_back(QAccessible::registerAccessibleInterface(column));
            std::vector<QAccessibleInterface*> parts;
            for (Part part : BandStrip::kFocusParts) {
                auto* partInterface = new PartAccessible(strip, column, band, part);
                ids_.push_back(QAccessible::registerAccessibleInterface(partInterface));
                parts.push_back(partInterface);
            }
            column->setParts(std::move(parts));
            columns_.push_back(column);
        }
    }
    // Qt drops an interface by itself when its QObject dies, but columns and parts have none, so
    // they have to be deleted here by id. A column goes before its parts, which is fine as no
    // destructor here follows those pointers.
    ~StripAccessible() override {
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Null once the strip's own destructor has run: Qt may still ask this interface while the
    // QWidget part of the strip is being destroyed.
    BandStrip* strip() const { return qobject_cast<BandStrip*>(object()); }
    bool editing() const { return strip() && strip()->isEditing(); }

    // Turns a part into its position in kFocusParts, so Freq becomes index 2 of the column. Parts
    // outside that list, such as Number or Slider, and bands out of range give null.
    QAccessibleInterface* part(int band, Part part) const {
        const auto at = std::find(BandStrip::kFocusParts.begin(), BandStrip::kFocusParts.end(), part);
        if (band < 0 || band >= BandStrip::kBandCount || at == BandStrip::kFocusParts.end())
            return nullptr;
        return columns_[band]->part(static_cast<int>(at - BandStrip::kFocusParts.begin()));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return S::of().title_band();
        return QAccessibleWidget::text(t);
    }
    // The count changes with editing: 31 normally, 32 while a number is being typed. The editor
    // takes the last index, so the columns keep theirs.
    int childCount() const override { return BandStrip::kBandCount + (editing() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        if (index >= 0 && index < BandStrip::kBandCount)
            return columns_[index];
        // The editor is a real widget, so its interface comes from Qt rather than from this tree.
        if (index == BandStrip::kBandCount && editing())
            return QAccessible::queryAccessibleInterface(strip()->editor());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto at = std::find(columns_.begin(), columns_.end(), child);
        if (at != columns_.end())
            return static_cast<int>(at - columns_.begin());
        // The editor is recognised by its QObject; the columns were compared by pointer above
        // because their object() is null.
        if (editing() && child && child->object() == strip()->editor())
            return BandStrip::kBandCount;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int index = 0; index < childCount(); ++index) {
            QAccessibleInterface* candidate = child(index);
            if (candidate && candidate->rect().contains(x, y))
                return candidate;
        }
        return nullptr;
    }
    // With focus on the strip itself, the focused part is returned directly, skipping its column.
    // Otherwise the base class looks among the child widgets, which covers the editor while it is
    // typed in.
    QAccessibleInterface* focusChild() const override {
        if (!strip() || !strip()->hasFocus())
            return QAccessibleWidget::focusChild();
        return part(strip()->focusBand(), strip()->focusPart());
    }

private:
    // Indexed by band, so a child index below 31 is also the band number.
    std::vector<ColumnAccessible*> columns_;
    std::vector<QAccessible::Id> ids_;
};

// Qt offers each factory the class names of an object; null means "not mine" and lets Qt go on
// looking. The name is taken from the meta object so that it includes the namespace, as Qt passes
// it.
QAccessibleInterface* stripFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(BandStrip::staticMetaObject.className()))
        if (auto* strip = qobject_cast<BandStrip*>(object))
            return new StripAccessible(strip);
    return nullptr;
}

// Returns null when no assistive tool is active, which spares ordinary use from building the tree
// on every focus or value change. Otherwise the query creates the root on first use and finds the
// cached one later; the dynamic_cast gives null if Qt supplied some other kind of interface for
// the strip.
QAccessibleInterface* partInterface(BandStrip* strip, int band, Part part) {
    if (!QAccessible::isActive())
        return nullptr;
    auto* stripInterface = dynamic_cast<StripAccessible*>(QAccessible::queryAccessibleInterface(strip));
    return stripInterface ? stripInterface->part(band, part) : nullptr;
}

}  // namespace

void installBandStripAccessibility() {
    // The static initialiser runs on the first call only, so calling this for every strip still
    // installs one factory.
    static const bool installed = [] {
        QAccessible::installFactory(stripFactory);
        return true;
    }();
    (void)installed;
}

void announceBandStripFocus(BandStrip* strip, int band, Part part) {
    if (QAccessibleInterface* target = partInterface(strip, band, part)) {
        // The event names the part rather than the strip, so a tool reads out the field that
        // gained the focus. It can live on the stack because updateAccessibility handles it before
        // returning.
        QAccessibleEvent focus(target, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void announceBandStripValue(BandStrip* strip, int band, Part part) {
    // The type has no numeric value to put in a value change event, matching interface_cast above.
    if (part == Part::Type)
        return;
    if (QAccessibleInterface* target = partInterface(strip, band, part)) {
        // The value is read from the strip at this moment, so call this after the change has been
        // applied, or the old value is announced.
        QAccessibleValueChangeEvent change(target, strip->fieldValue(band, part));
        QAccessible::updateAccessibility(&change);
    }
}

}  // namespace dsp_panel
