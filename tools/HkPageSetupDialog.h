// Modal page-setup dialog: paper size, orientation, colour mode and the four margins in one of
// four units, with a small preview of the page and its printable area. OK refuses, with a message
// naming the margin, margins that are no number, negative, or that leave too little of the page
// to print on (at least minimumPrintableWidth by minimumPrintableHeight millimetres: a printed page
// holds a heading and a footer line and the report's tables), and a paper too small for that; the
// dialog then stays open.
#pragma once

#include "Ui_PageSetupDialogBase.h"

#include <QDialog>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>
#include <QSize>
#include <QString>

class QDoubleValidator;

class HkPageSetupDialog : public QDialog, public Ui::PageSetupDialogBase
{
    Q_OBJECT

public:
    explicit HkPageSetupDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HkPageSetupDialog() override;

    void setColorMode(QPrinter::ColorMode mode);
    void setOrientation(QPageLayout::Orientation orientation);
    // The paper-size list holds 30 papers, A4 (item 0) to Tabloid (item 29); a size that is not
    // in the list leaves no item chosen and previews in A4 proportions.
    void setPageSize(QPageSize::PageSizeId size);
    // The paper of the chosen item, Custom when none is chosen.
    QPageSize::PageSizeId getPageSize() const;
    // The size in millimetres, upright, of a paper that is not in the list (a printer's own): the
    // margins are checked against it when no item is chosen.
    void setOtherPaperSize(const QSizeF& millimetres);
    // The size in millimetres, upright, of the paper chosen (the other paper when none is); empty
    // when not known.
    QSizeF getPaperSize() const;
    // Item of the paper-size list for a page size id (-1 when not listed), and back.
    static int pageSizeIndex(QPageSize::PageSizeId id);
    static QPageSize::PageSizeId pageSizeId(int index);
    // Set the unit before the margins: the shown values are not converted.
    void setPageUnit(int unit);

    // Margins are given and returned in millimetres whatever unit is shown.
    void setMarginLeft(double mm);
    void setMarginRight(double mm);
    void setMarginTop(double mm);
    void setMarginBottom(double mm);
    double getMarginLeft() const;
    double getMarginRight() const;
    double getMarginTop() const;
    double getMarginBottom() const;

    // What is wrong with the margins shown for the paper and orientation chosen; empty when
    // they can be taken.
    QString getMarginsProblem() const;
    // The least room, in millimetres, that the margins must leave across and down the page.
    static constexpr double minimumPrintableWidth = 60.0;
    static constexpr double minimumPrintableHeight = 80.0;

    // Unit of the shown margins: 0 pixels, 1 mm, 2 cm, 3 inch.
    int pageUnit;
    // True for colour (QPrinter::Color), false for greyscale.
    bool colorMode;
    // True for portrait, false for landscape.
    bool portrait;

public slots:
    // Takes the choices only when the margins leave room on the page; otherwise says why and
    // stays open.
    void accept() override;

protected slots:
    virtual void slotChangeLeftMargin(const QString& string);
    virtual void slotChangeBottomMargin(const QString& string);
    virtual void slotChangeTopMargin(const QString& string);
    virtual void slotChangeRightMargin(const QString& string);
    virtual void slotChangeUnit(int x);
    virtual void slotChangePageSize(int size);
    virtual void slotChangeOrientation(int orientation);
    virtual void slotChangeColorMode(int mode);

private:
    void doInitPageSizes();
    void doPaintPreview();
    double toUnit(double mm, double stored) const;
    double toMillimetres(double value) const;
    void resizePreview(int width, int height);

    QPixmap* ppixmapOffScreen;
    QDoubleValidator* pvalidator;
    double marginLeft;
    double marginRight;
    double marginBottom;
    double marginTop;
    QMap<QString, QSize> pageSizes;
    QSizeF otherPaper;
    int previewWidth;
    int previewHeight;
    int previewDivisor;
    float scaleX;
    float scaleY;
    bool orientationChanged;
    bool colorModeChanged;
};
