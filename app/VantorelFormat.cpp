// The format tool bars: the font, colour, line, fill and alignment widgets show the diagram
// defaults or the selection's format and apply changes to the selection. Showing a format is
// display only: the widgets' change signals are held back while they are filled, so that a
// refill never reaches the editor connected to them.

#include "Vantorel.h"

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "FGWBrushStyleListBox.h"
#include "FGWFont.h"
#include "FGWPenStyleListBox.h"
#include "FGWPropEditor.h"
#include "MVCEditor.h"
#include "MVCModel.h"
#include "SelectColorAction.h"

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPen>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// The widgets of the "Font", "Line" and "Fill" tool bars and the zoom combo, with their change
// signals blocked for as long as the blocker lives. The colour actions emit their colour only when
// the user picks or triggers them, and the alignment actions report a user's press through
// triggered, which checking them does not emit; both stay unblocked, as their action groups and
// tool buttons follow their changes through signals.
class FormatBlocker
{
public:
    explicit FormatBlocker(Vantorel* window)
        : font(window->fontChooser)
        , lineStyle(window->comboLineStyle)
        , lineWidth(window->spinLineWidth)
        , fillStyle(window->comboFillStyle)
        , zoom(window->comboZoom)
        , zoomText(window->comboZoom->lineEdit())
    { }

private:
    QSignalBlocker font;
    QSignalBlocker lineStyle;
    QSignalBlocker lineWidth;
    QSignalBlocker fillStyle;
    QSignalBlocker zoom;
    QSignalBlocker zoomText;
};

void showFont(Vantorel* window, const QFont& font, const QColor& color)
{
    window->fontChooser->setFont(font);
    window->actionFontColor->setCurrentColor(color);
}

// The spin box keeps the width within its range.
void showLine(Vantorel* window, const QColor& color, Qt::PenStyle style, int width)
{
    window->actionLineColor->setCurrentColor(color);
    window->comboLineStyle->setPenStyle(style);
    window->spinLineWidth->setValue(width);
}

void showFill(Vantorel* window, const QColor& color, Qt::BrushStyle style)
{
    window->actionFillColor->setCurrentColor(color);
    window->comboFillStyle->setBrushStyle(style);
}

// Checks the alignment actions that a set of Qt alignment flags names; a group with none of its
// flags in the set keeps its check.
void showAlign(Vantorel* window, int align)
{
    if (align & Qt::AlignLeft)
        window->actionAlignLeft->setChecked(true);
    else if (align & Qt::AlignHCenter)
        window->actionAlignHCenter->setChecked(true);
    else if (align & Qt::AlignRight)
        window->actionAlignRight->setChecked(true);

    if (align & Qt::AlignTop)
        window->actionAlignTop->setChecked(true);
    else if (align & Qt::AlignVCenter)
        window->actionAlignVCenter->setChecked(true);
    else if (align & Qt::AlignBottom)
        window->actionAlignBottom->setChecked(true);
}

} // namespace

void Vantorel::loadFormatDefaults()
{
    QSettings settings;
    const QString prefix = QStringLiteral("/Farrowgate/DDiagram/Defaults/");
    auto value = [&](const char* key, const QVariant& fallback) {
        return settings.value(prefix + QLatin1String(key), fallback);
    };

    QFont font;
    font.setFamily(value("Font/Family", font.family()).toString());
    const int points = value("Font/PointSize", font.pointSize()).toInt();
    if (points > 0)
        font.setPointSize(points);
    font.setWeight(value("Font/Bold", false).toBool() ? QFont::Bold : QFont::Normal);
    font.setStyle(value("Font/Italic", false).toBool() ? QFont::StyleItalic : QFont::StyleNormal);
    font.setUnderline(value("Font/Underline", false).toBool());
    font.setStrikeOut(value("Font/StrikeOut", false).toBool());

    const FormatBlocker blocker(this);
    showFont(this, font, QColor::fromString(value("Font/Color", QStringLiteral("black")).toString()));
    showLine(this, QColor::fromString(value("Line/Color", QStringLiteral("black")).toString()),
        FGWPenStyleListBox::getPenStyle(value("Line/Style", QStringLiteral("Solid")).toString()),
        value("Line/Width", 1).toInt());
    showFill(this, QColor::fromString(value("Fill/Color", QStringLiteral("white")).toString()),
        FGWBrushStyleListBox::getBrushStyle(value("Fill/Style", QStringLiteral("none")).toString()));
}

void Vantorel::syncFormatToolBar(MVCModel* model)
{
    if (!model && currentEditor)
        model = currentEditor->getMVCModel();
    if (!model) {
        loadFormatDefaults();
        return;
    }

    const FormatBlocker blocker(this);
    if (auto* diagram = qobject_cast<DDiagram*>(model)) {
        propEditor->doClear(false);
        showAlign(this, diagram->getAlignSelected());
        showFont(this, diagram->getFontSelected(), diagram->getPenFontSelected().color());
        const QPen pen = diagram->getPenSelected();
        showLine(this, pen.color(), pen.style(), pen.width());
        const QBrush brush = diagram->getBrushSelected();
        showFill(this, brush.color(), brush.style());
        DDiagramEditor* editor = diagram->getDiagramEditor();
        if (editor && editor->getContainer())
            comboZoom->lineEdit()->setText(editor->getContainer()->stringZoom);
        return;
    }

    showAlign(this, model->getAlign());
    const QPen pen = model->getPen();
    showLine(this, pen.color(), pen.style(), pen.width());
    const QBrush brush = model->getBrush();
    showFill(this, brush.color(), brush.style());
}

void Vantorel::slotAlign()
{
    if (!currentEditor)
        return;
    const int horizontal = actionAlignLeft->isChecked() ? Qt::AlignLeft
        : actionAlignHCenter->isChecked()               ? Qt::AlignHCenter
                                                        : Qt::AlignRight;
    const int vertical = actionAlignTop->isChecked() ? Qt::AlignTop
        : actionAlignVCenter->isChecked()            ? Qt::AlignVCenter
                                                     : Qt::AlignBottom;
    if (auto* editor = qobject_cast<DDiagramEditor*>(currentEditor))
        editor->setAlign(horizontal | vertical);
    else if (MVCModel* model = currentEditor->getMVCModel())
        model->setAlign(horizontal | vertical);
}
