/*
 * Keeps a current colour, paints it into the action's icon and emits it when the action is
 * triggered or a colour is picked. Palette, custom panel and colour dialog all lead to
 * setCurrentColor, which repaints the icon, and then to activate, which emits the colour. init
 * builds the menu and panels in an order that matters, as setting the icon already triggers
 * slotChanged. The kind selects the texts, the built-in picture and the band to paint.
 */
#include "SelectColorAction.h"

#include "ColorPanel.h"
#include "ModalSeam.h"

#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace hkwidgets {

namespace {

struct KindText
{
    const char* name;
    const char* dialogEntry;
};

// Indexed by kind, so the order follows the kind numbers and the range in isKnownKind has to match
// the number of entries.
const KindText kKinds[] = {{"Font Color", "More Text Colors..."}, {"Line Color", "More Line Colors..."},
    {"Fill Color", "More Fill Colors..."}};

bool isKnownKind(int kind)
{
    return kind >= 0 && kind <= 2;
}

} // namespace

SelectColorAction::SelectColorAction(int kind, QObject* parent, const char* name, const QIcon& icon)
    : QAction(parent)
    , nKind(kind)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    init(icon);
}

SelectColorAction::~SelectColorAction()
{
    // The menu and both panels are created without a parent, so nothing else deletes them with the
    // action.
    delete menu;
    delete panelPalette;
    delete panelCustom;
}

QList<QRect> SelectColorAction::getBand(int kind)
{
    // Rectangles made from two points include both corners: (0, 12) to (15, 16) is 16 wide and 5
    // high. Rows below the picture's edge are clipped when painted. For kind 1 the single pixel at
    // (3, 12) is the tip of the pencil drawn in getBuiltInIcon. An unknown kind has no band, so
    // its icon keeps its pixels.
    switch (kind) {
    case 0:
        return {QRect(QPoint(0, 12), QPoint(15, 16))};
    case 1:
        return {QRect(QPoint(0, 13), QPoint(15, 17)), QRect(3, 12, 1, 1)};
    case 2:
        return {QRect(QPoint(0, 13), QPoint(15, 17)), QRect(QPoint(1, 10), QPoint(5, 12))};
    default:
        return {};
    }
}

QPixmap SelectColorAction::getBuiltInIcon(int kind)
{
    // Kind 1 is two rows higher because its band reaches down to row 17.
    QPixmap pixmap(16, kind == 1 ? 18 : 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (kind == 0) {
        p.fillRect(QRect(0, 12, 16, 4), Qt::lightGray);
        QFont font = p.font();
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0, 0, 0x80));
        p.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, QStringLiteral("A"));
    } else if (kind == 1) {
        p.fillRect(QRect(0, 13, 16, 5), Qt::gray);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(QColor(0xf0, 0xc0, 0x40));
        QPolygonF pencil;
        pencil << QPointF(3, 12) << QPointF(5, 8) << QPointF(12, 1) << QPointF(14, 3) << QPointF(7, 10);
        p.drawPolygon(pencil);
    } else {
        p.fillRect(QRect(0, 13, 16, 3), Qt::gray);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.translate(9, 6);
        p.rotate(-30);
        p.drawRect(QRectF(-4, -4, 8, 8));
        // Back to plain pixel coordinates; otherwise the next rectangle would be moved and rotated
        // with the square.
        p.resetTransform();
        p.fillRect(QRect(1, 8, 2, 2), Qt::gray);
    }
    return pixmap;
}

void SelectColorAction::init(const QIcon& icon)
{
    // Made before changed is connected: setIcon, setToolTip and setText below emit changed, and
    // slotChanged uses the menu.
    menu = new QMenu;
    connect(this, &QAction::changed, this, &SelectColorAction::slotChanged);
    panelPalette = new ColorPanel(nullptr, "palette");
    panelCustom = new ColorPanel(nullptr, "custom");
    connect(this, &QAction::triggered, this, &SelectColorAction::slotActivated);
    for (ColorPanel* panel : {panelPalette, panelCustom}) {
        connect(panel, &ColorPanel::selected, this, &SelectColorAction::panelColorSelected);
        connect(panel, &ColorPanel::reject, this, &SelectColorAction::panelReject);
    }
    // A new panel fills itself with the built-in palette; the custom panel starts empty and
    // collects colours from the dialog.
    panelCustom->clear();
    if (isKnownKind(nKind)) {
        connect(menu->addAction(tr(kKinds[nKind].dialogEntry)), &QAction::triggered, this,
            &SelectColorAction::selectColorDialog);
        // The picture has to be set before the colour, since updateIcon paints the band onto the
        // icon the action has at that moment.
        setIcon(QIcon(getBuiltInIcon(nKind)));
        setCurrentColor(nKind == 2 ? QColor(Qt::white) : QColor(Qt::black));
        setToolTip(tr(kKinds[nKind].name));
        setText(tr(kKinds[nKind].name));
    }
    if (!icon.isNull())
        setIcon(icon);
    menu->addSeparator();
    connect(menu->addAction(tr("Color")), &QAction::triggered, this, [this] {
        // The panel has no parent and so opens as a window of its own, titled with the action's
        // text.
        panelPalette->setWindowTitle(text());
        panelPalette->show();
        panelPalette->raise();
    });
    // Copied once, after the icon and tool tip are final; later colour changes repaint the
    // action's icon and not this one.
    menu->setIcon(this->icon());
    menu->menuAction()->setToolTip(toolTip());
}

void SelectColorAction::setCurrentColor(const QColor& color)
{
    colorCurrent = color;
    updateIcon();
}

// Takes the icon's picture, fills the kind's band with the current colour and puts the result back
// for the enabled or disabled mode, whichever the action is in.
void SelectColorAction::updateIcon()
{
    QIcon current = icon();
    const bool enabled = isEnabled();
    const QList<QSize> sizes = current.availableSizes(enabled ? QIcon::Normal : QIcon::Disabled);
    // The first size the icon offers is used, and 16 by 16 if it lists none. An action without a
    // picture gives a null pixmap below and is left as it is.
    const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.first();
    QPixmap pixmap = enabled ? current.pixmap(size, QIcon::Normal, QIcon::Off) : current.pixmap(size);
    if (pixmap.isNull())
        return;
    {
        // The inner block ends the painter before the pixmap is handed to the icon; a pixmap
        // should not be copied while it is being painted on.
        QPainter p(&pixmap);
        for (const QRect& band : getBand(nKind))
            p.fillRect(band, colorCurrent);
    }
    current.addPixmap(pixmap, enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
    setIcon(current);
}

void SelectColorAction::setActiveColor(const QColor& color)
{
    // Marks a cell in the palette; the current colour and the icon stay as they are.
    panelPalette->setActiveColor(color);
}

void SelectColorAction::activate()
{
    emit activated(colorCurrent);
}

void SelectColorAction::slotActivated()
{
    activate();
}

void SelectColorAction::slotChanged()
{
    menu->menuAction()->setEnabled(isEnabled());
}

void SelectColorAction::panelColorSelected(const QColor& color)
{
    // Menu and palette are hidden before activated is emitted, so receivers run with both out of
    // the way. The no-colour cell passes an invalid colour on through here.
    menu->hide();
    panelPalette->hide();
    setCurrentColor(color);
    activate();
}

void SelectColorAction::panelReject()
{
    menu->hide();
}

void SelectColorAction::selectColorDialog()
{
    const QColor color = ModalSeam::getColor(colorCurrent, nullptr);
    // An invalid colour means that none was chosen: the current colour stays and nothing is
    // emitted.
    if (!color.isValid())
        return;
    setCurrentColor(color);
    // A colour the custom panel already holds is not added twice, as insertColor ignores known
    // keys.
    panelCustom->insertColor(colorCurrent);
    activate();
}

void SelectColorAction::setupToolButton(QToolButton* button)
{
    button->setMenu(menu);
    // Pressing the button opens the menu at once.
    button->setPopupMode(QToolButton::InstantPopup);
}

void SelectColorAction::setupWidget(QWidget* widget)
{
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
        button->setFixedHeight(22);
        setupToolButton(button);
    }
}

} // namespace hkwidgets
