/*
 * Builds the widgets of a fixed-size about dialog and paints its logo in code. setupUi() creates
 * and names the widgets, then calls retranslateUi() for the texts, which therefore needs the
 * widgets to exist, and connects the signals last. The dialog owns the widgets, directly or
 * through a parent inside it, so the pointers kept in the form are valid no longer than the dialog
 * lives.
 */
#include "Ui_About.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeySequence>
#include <QLinearGradient>
#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>

namespace {

// A small schema: three tables joined by two references, drawn over a soft blue ground.
QPixmap drawLogo()
{
    QPixmap picture(479, 353);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ground(0, 0, 0, 353);
    ground.setColorAt(0.0, QColor(0xe8, 0xf0, 0xfa));
    ground.setColorAt(1.0, QColor(0xc4, 0xd8, 0xf0));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(4, 4, 471, 345), 36, 36);

    const QColor frame(0x2b, 0x4c, 0x7e);
    const QColor header(0x3f, 0x6f, 0xb5);
    auto table = [&](const QRectF& box, int rows) {
        p.setPen(QPen(frame, 4));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 8, 8);
        // The header is a rounded shape with a plain rectangle over its lower part, from 20 to 34
        // below the top, which squares off its lower corners. The frame is stroked once more
        // afterwards because the header covers part of it.
        QPainterPath top;
        top.addRoundedRect(QRectF(box.left(), box.top(), box.width(), 34), 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(header);
        p.drawPath(top);
        p.drawRect(QRectF(box.left(), box.top() + 20, box.width(), 14));
        p.setPen(QPen(frame, 4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 8, 8);
        p.setPen(QPen(QColor(0x9a, 0xb0, 0xcc), 6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < rows; ++i) {
            // Rows stand 24 apart and odd ones end 30 earlier: the bottom table, with its top at
            // 205 and its right side at 360, gets lines at y 261, 285 and 309 that end at x 342,
            // 312 and 342.
            const qreal y = box.top() + 56 + i * 24;
            p.drawLine(QPointF(box.left() + 18, y), QPointF(box.right() - 18 - (i % 2) * 30, y));
        }
    };

    const QRectF left(40, 40, 150, 150);
    const QRectF right(290, 30, 150, 126);
    const QRectF bottom(190, 205, 170, 114);

    p.setPen(QPen(frame, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The points repeat the box edges by hand: x 190 and 290 are the right side of the left table
    // and the left side of the right one. Moving a table means changing these lines and the marks
    // below too.
    p.drawPolyline(QPolygonF({QPointF(190, 100), QPointF(240, 100), QPointF(240, 80), QPointF(290, 80)}));
    p.drawPolyline(QPolygonF({QPointF(115, 190), QPointF(115, 262), QPointF(190, 262)}));
    // The ends of the references: a bar on the parent's side, a fork on the child's.
    p.drawLine(QPointF(280, 66), QPointF(280, 94));
    p.drawLine(QPointF(175, 250), QPointF(190, 262));
    p.drawLine(QPointF(175, 274), QPointF(190, 262));

    // Painted after the references, so the frames lie over the line ends.
    table(left, 5);
    table(right, 4);
    table(bottom, 3);
    return picture;
}

} // namespace

QPixmap Ui_About::qt_get_icon(int id)
{
    if (id != 0)
        return QPixmap();
    // Painted at the first call and shared afterwards. A QPixmap needs the GUI application to
    // exist, so this cannot be a constant built before main().
    static const QPixmap logo = drawLogo();
    return logo;
}

void Ui_About::setupUi(QDialog* About)
{
    if (About->objectName().isEmpty())
        About->setObjectName(QStringLiteral("About"));
    About->resize(450, 450);
    // Equal minimum and maximum fix the size; the pieces placed by setGeometry() below would not
    // follow a resize.
    About->setMinimumSize(450, 450);
    About->setMaximumSize(450, 450);
    About->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    ok_button = new QPushButton(About);
    ok_button->setObjectName(QStringLiteral("ok_button"));
    ok_button->setGeometry(170, 410, 82, 27);

    layout7 = new QWidget(About);
    layout7->setObjectName(QStringLiteral("layout7"));
    layout7->setGeometry(20, 2, 420, 210);
    hboxLayout = new QHBoxLayout(layout7);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    // Equal expanding spacers on both sides keep the picture in the middle.
    spacer1 = new QSpacerItem(90, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    hboxLayout->addItem(spacer1);
    pixmapLabel = new QLabel(layout7);
    pixmapLabel->setObjectName(QStringLiteral("pixmapLabel1"));
    pixmapLabel->setMaximumSize(200, 200);
    pixmapLabel->setPixmap(qt_get_icon(0));
    // Fits the 479 by 353 picture into the label, which is at most 200 by 200.
    pixmapLabel->setScaledContents(true);
    pixmapLabel->setWordWrap(false);
    hboxLayout->addWidget(pixmapLabel);
    spacer2 = new QSpacerItem(90, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    hboxLayout->addItem(spacer2);

    m_productLogo = new QLabel(About);
    m_productLogo->setObjectName(QStringLiteral("m_productLogo"));
    m_productLogo->setGeometry(22, 221, 100, 100);
    m_productLogo->setMaximumSize(100, 100);
    m_productLogo->setAlignment(Qt::AlignCenter);
    m_productLogo->setWordWrap(false);

    productGB = new QGroupBox(About);
    productGB->setObjectName(QStringLiteral("productGB"));
    productGB->setGeometry(140, 220, 300, 110);
    m_productName = new QLabel(productGB);
    m_productName->setObjectName(QStringLiteral("m_productName"));
    m_productName->setGeometry(11, 20, 280, 28);
    QFont nameFont = m_productName->font();
    nameFont.setPointSize(16);
    m_productName->setFont(nameFont);
    m_productName->setAlignment(Qt::AlignCenter);
    m_productName->setWordWrap(false);
    m_productVersion = new QLabel(productGB);
    m_productVersion->setObjectName(QStringLiteral("m_productVersion"));
    m_productVersion->setGeometry(11, 50, 280, 20);
    QFont boldFont = m_productVersion->font();
    boldFont.setWeight(QFont::Bold);
    m_productVersion->setFont(boldFont);
    m_productVersion->setWordWrap(false);
    m_productCopyright = new QLabel(productGB);
    m_productCopyright->setObjectName(QStringLiteral("m_productCopyright"));
    m_productCopyright->setGeometry(11, 71, 280, 20);
    m_productCopyright->setFont(boldFont);
    m_productCopyright->setWordWrap(false);

    layout13 = new QWidget(About);
    layout13->setObjectName(QStringLiteral("layout13"));
    layout13->setGeometry(20, 340, 420, 50);
    gridLayout = new QGridLayout(layout13);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto contactLine = [&](const char* name, int row, int column) {
        QLabel* label = new QLabel(layout13);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(false);
        gridLayout->addWidget(label, row, column);
        return label;
    };
    web_2 = contactLine("web_2", 0, 0);
    textLabel9_2 = contactLine("textLabel9_2", 0, 1);
    textLabel7_2 = contactLine("textLabel7_2", 1, 0);
    textLabel10_2 = contactLine("textLabel10_2", 1, 1);

    retranslateUi(About);
    QObject::connect(ok_button, &QPushButton::clicked, About, &QDialog::accept);
    // Searches the children by object name for slots of the pattern on_name_signal, so it has to
    // follow the naming above.
    QMetaObject::connectSlotsByName(About);
}

void Ui_About::retranslateUi(QDialog* About)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("About", text); };
    About->setWindowTitle(tr("About"));
    ok_button->setText(tr("&Ok"));
    // Has to follow setText(), which takes a shortcut from the & in the text and would replace
    // this one.
    ok_button->setShortcut(QKeySequence(tr("Alt+O")));
    // A QLabel holds either text or a picture, so this removes a logo set before; whoever sets one
    // does it after this call. The product labels below likewise return to the texts given here.
    m_productLogo->setText(QString());
    productGB->setTitle(tr("Product"));
    m_productName->setText(tr("name"));
    m_productVersion->setText(tr("version"));
    m_productCopyright->setText(tr("copyright"));
    web_2->setText(tr("<b>Desktop data modelling</b>"));
    textLabel9_2->setText(tr("<b>for database designers</b>"));
    textLabel7_2->setText(tr("<b>Help: see the Help menu</b>"));
    textLabel10_2->setText(tr("<b>Licence: see the documentation</b>"));
}
