/*
 * Edits the type, flags and truncation of both ends of a line, with a live preview. The
 * constructor fills the controls from the line; user changes go through refreshPreview to the
 * sample alone, and slotApply writes them to the line. The dependence boxes are crossed: the one
 * on the begin side stands for the flag of the end side and the other way round, which loading,
 * preview and applying must all keep to.
 */
#include "DPropLineEnds.h"

#include "DArrowSample.h"
#include "DLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

QComboBox* combo(QWidget* parent, const QString& name, const QStringList& items, int current)
{
    auto* box = new QComboBox(parent);
    box->setEditable(false);
    box->setObjectName(name);
    box->addItems(items);
    // Set before the caller connects any signal, so filling the box triggers no preview.
    box->setCurrentIndex(current);
    return box;
}

} // namespace

DPropLineEnds::DPropLineEnds(DLine* line, QWidget* parent)
    : FGWPropWidget(parent)
    , pline(line)
{
    // The row number is used directly as enumArrowTypes, so these entries must stay in the order
    // of that enum. In the two lists below, row 1 stands for a set flag.
    const QStringList types = {tr("None"), tr("Normal"), tr("Normal Solid"), tr("Composit")};
    const QStringList cardinality = {tr("One"), tr("Many")};
    const QStringList existence = {tr("Mandatory"), tr("Optional")};
    const int beginType = line->getArrowType(DLine::eolBegin);
    const int endType = line->getArrowType(DLine::eolEnd);
    const int beginFlags = line->getArrowFlags(DLine::eolBegin);
    const int endFlags = line->getArrowFlags(DLine::eolEnd);

    pbeginType = combo(this, QStringLiteral("BeginArrowType"), types, beginType);
    pendType = combo(this, QStringLiteral("EndArrowType"), types, endType);
    pbeginCardinality = combo(
        this, QStringLiteral("BeginCardinality"), cardinality, (beginFlags & DLine::arrowMany) ? 1 : 0);
    pendCardinality
        = combo(this, QStringLiteral("EndCardinality"), cardinality, (endFlags & DLine::arrowMany) ? 1 : 0);
    pbeginExistence = combo(
        this, QStringLiteral("BeginExistence"), existence, (beginFlags & DLine::arrowOptional) ? 1 : 0);
    pendExistence
        = combo(this, QStringLiteral("EndExistence"), existence, (endFlags & DLine::arrowOptional) ? 1 : 0);
    pbeginDependence = new QCheckBox(this);
    pbeginDependence->setObjectName(QStringLiteral("BeginArrowDependence"));
    // Crossed on purpose of the layout: this box reads the end side's flag, and pendDependence
    // below reads the begin side's.
    pbeginDependence->setChecked(endFlags & DLine::arrowDependence);
    pendDependence = new QCheckBox(this);
    pendDependence->setObjectName(QStringLiteral("EndArrowDependence"));
    pendDependence->setChecked(beginFlags & DLine::arrowDependence);
    pbeginTruncate = new QCheckBox(this);
    pbeginTruncate->setChecked(line->getTruncate(DLine::eolBegin));
    pendTruncate = new QCheckBox(this);
    pendTruncate->setChecked(line->getTruncate(DLine::eolEnd));
    psample = new DArrowSample(QPen(Qt::black), this);

    // Cardinality, existence and dependence only shape a composed end, so each is enabled by the
    // type of the end whose flag it holds. Through the crossing, the begin type governs
    // pendDependence.
    pbeginCardinality->setEnabled(beginType == DLine::arrowComposed);
    pbeginExistence->setEnabled(beginType == DLine::arrowComposed);
    pendDependence->setEnabled(beginType == DLine::arrowComposed);
    pendCardinality->setEnabled(endType == DLine::arrowComposed);
    pendExistence->setEnabled(endType == DLine::arrowComposed);
    pbeginDependence->setEnabled(endType == DLine::arrowComposed);

    auto* grid = new QGridLayout(this);
    auto row = [&](int r, const QString& left, QWidget* a, const QString& right, QWidget* b) {
        grid->addWidget(new QLabel(left, this), r, 0);
        grid->addWidget(a, r, 1);
        grid->addWidget(new QLabel(right, this), r, 2);
        grid->addWidget(b, r, 3);
    };
    row(0, tr("Begin Type"), pbeginType, tr("End Type"), pendType);
    row(1, tr("Begin Cardinality"), pbeginCardinality, tr("End Cardinality"), pendCardinality);
    row(2, tr("Begin Existence"), pbeginExistence, tr("End Existence"), pendExistence);
    row(3, tr("Depends on.."), pbeginDependence, tr("Depends on.."), pendDependence);
    row(4, tr("Begin Truncate"), pbeginTruncate, tr("End Truncate"), pendTruncate);
    // The sample spans all four columns, and its row takes the spare height.
    grid->addWidget(psample, 5, 0, 1, 4);
    grid->setRowStretch(5, 1);

    // The sample is loaded from the line's own values here, without refreshPreview, so it starts
    // with the flags exactly as stored.
    psample->setArrowType(DLine::eolBegin, DLine::enumArrowTypes(beginType));
    psample->setArrowType(DLine::eolEnd, DLine::enumArrowTypes(endType));
    psample->setArrowFlags(DLine::eolBegin, beginFlags);
    psample->setArrowFlags(DLine::eolEnd, endFlags);

    // activated and clicked are emitted for user actions only, not for changes made by code, so
    // refreshPreview can uncheck a box without being called again. The truncate boxes are not
    // connected, since the sample does not show truncation.
    connect(pbeginType, qOverload<int>(&QComboBox::activated), this, &DPropLineEnds::beginArrowTypeActivated);
    connect(pendType, qOverload<int>(&QComboBox::activated), this, &DPropLineEnds::endArrowTypeActivated);
    for (QComboBox* box : {pbeginCardinality, pendCardinality, pbeginExistence, pendExistence})
        connect(box, qOverload<int>(&QComboBox::activated), this, &DPropLineEnds::onChange);
    connect(pbeginDependence, &QCheckBox::clicked, this, &DPropLineEnds::onChange);
    connect(pendDependence, &QCheckBox::clicked, this, &DPropLineEnds::onChange);
}

void DPropLineEnds::beginArrowTypeActivated(int index)
{
    // Disabled controls keep their values, so switching the type away from composed and back
    // restores the earlier choice.
    const bool composed = index == DLine::arrowComposed;
    pbeginCardinality->setEnabled(composed);
    pbeginExistence->setEnabled(composed);
    pendDependence->setEnabled(composed);
    // No dependence box was clicked, so null leaves both as they are.
    refreshPreview(nullptr);
}

void DPropLineEnds::endArrowTypeActivated(int index)
{
    const bool composed = index == DLine::arrowComposed;
    pendCardinality->setEnabled(composed);
    pendExistence->setEnabled(composed);
    pbeginDependence->setEnabled(composed);
    refreshPreview(nullptr);
}

void DPropLineEnds::onChange()
{
    // sender() is valid only while a signal is being delivered, so this slot is not meant for
    // direct calls.
    refreshPreview(sender());
}

void DPropLineEnds::refreshPreview(QObject* from)
{
    psample->setArrowType(DLine::eolBegin, DLine::enumArrowTypes(pbeginType->currentIndex()));
    psample->setArrowType(DLine::eolEnd, DLine::enumArrowTypes(pendType->currentIndex()));
    // At most one dependence box stays checked after a click on either: the box just checked wins
    // and the other is cleared. This has to happen before the flags are built below, or the sample
    // would show both.
    if (from == pbeginDependence && pbeginDependence->isChecked())
        pendDependence->setChecked(false);
    if (from == pendDependence && pendDependence->isChecked())
        pbeginDependence->setChecked(false);
    // Each side's flags are combined from three controls. With "Many" and "Optional" chosen at the
    // begin and pendDependence unchecked, the result is arrowMany | arrowOptional.
    const int beginFlags = (pbeginCardinality->currentIndex() == 1 ? DLine::arrowMany : 0)
        | (pbeginExistence->currentIndex() == 1 ? DLine::arrowOptional : 0)
        | (pendDependence->isChecked() ? DLine::arrowDependence : 0);
    const int endFlags = (pendCardinality->currentIndex() == 1 ? DLine::arrowMany : 0)
        | (pendExistence->currentIndex() == 1 ? DLine::arrowOptional : 0)
        | (pbeginDependence->isChecked() ? DLine::arrowDependence : 0);
    psample->setArrowFlags(DLine::eolBegin, beginFlags);
    psample->setArrowFlags(DLine::eolEnd, endFlags);
}

void DPropLineEnds::slotApply()
{
    pline->setArrowType(DLine::eolBegin, DLine::enumArrowTypes(pbeginType->currentIndex()));
    pline->setArrowType(DLine::eolEnd, DLine::enumArrowTypes(pendType->currentIndex()));
    // Sets or clears one flag at a time, so that an unchecked control also removes a flag the line
    // had before.
    auto flag = [this](DLine::enumEOL end, DLine::enumArrowFlags bit, bool on) {
        if (on)
            pline->setArrowFlag(end, bit);
        else
            pline->setClearArrowFlag(end, bit);
    };
    // Flags are written for every type, also from disabled controls, so a plain arrow keeps its
    // settings for a later change to composed.
    flag(DLine::eolBegin, DLine::arrowMany, pbeginCardinality->currentIndex() == 1);
    flag(DLine::eolEnd, DLine::arrowMany, pendCardinality->currentIndex() == 1);
    flag(DLine::eolBegin, DLine::arrowOptional, pbeginExistence->currentIndex() == 1);
    flag(DLine::eolEnd, DLine::arrowOptional, pendExistence->currentIndex() == 1);
    // The same crossing as in the constructor; changing it in one place only would swap the two
    // ends at the next load.
    flag(DLine::eolEnd, DLine::arrowDependence, pbeginDependence->isChecked());
    flag(DLine::eolBegin, DLine::arrowDependence, pendDependence->isChecked());
    pline->setTruncate(DLine::eolBegin, pbeginTruncate->isChecked());
    pline->setTruncate(DLine::eolEnd, pendTruncate->isChecked());
    // Read back from the line rather than from the controls, so the sample shows what the line now
    // holds.
    psample->setArrowType(DLine::eolBegin, DLine::enumArrowTypes(pline->getArrowType(DLine::eolBegin)));
    psample->setArrowType(DLine::eolEnd, DLine::enumArrowTypes(pline->getArrowType(DLine::eolEnd)));
    psample->setArrowFlags(DLine::eolBegin, pline->getArrowFlags(DLine::eolBegin));
    psample->setArrowFlags(DLine::eolEnd, pline->getArrowFlags(DLine::eolEnd));
}
