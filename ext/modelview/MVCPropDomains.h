// The Domains tab of a model's dialog: one row per domain of the model with its name, data type,
// arguments and default, edited in place and written into the domain when the page is applied.
// New makes a domain and opens its dialog at once; its row is added whatever the dialog's outcome,
// and the domain goes again when the model's dialog is cancelled. Edit... opens a row's domain
// dialog; Delete takes the domain out of the model when the page is applied. A model's own page
// says how its domains are made and how their texts are read and written.
#pragma once

#include "MVCPropTable.h"

#include <QStringList>

class MVCPropDomains : public MVCPropTable
{
    Q_OBJECT
public:
    // The texts of a row after its first column, in this order.
    enum enumCells
    {
        cellName,
        cellType,
        cellLength,
        cellPrecision1,
        cellPrecision2,
        cellScale,
        cellDefault,
        cellCount
    };

    MVCPropDomains(MVCModel* model, const QString& domainClass, QWidget* parent = nullptr);

public slots:
    void slotNew() override;

protected:
    void doRowGet(int row, MVCModel* domain) override;
    void doRowSet(int row, MVCModel* domain) override;

    // The row's texts of `domain` (cellCount of them), or none when it is not a domain of the page.
    virtual QStringList getDomainCells(MVCModel* domain) = 0;
    // Writes the row's texts, trimmed, into `domain`.
    virtual void setDomainCells(MVCModel* domain, const QStringList& cells) = 0;
    // A new domain of the model, or null.
    virtual MVCModel* getNewDomain() = 0;

    // The row's texts of a domain class with the usual getters and setters, for the two above.
    template<typename Domain>
    static QStringList getCellsOf(Domain* domain)
    {
        if (!domain)
            return {};
        return {domain->getName(), domain->getDataType(), domain->getLength(), domain->getPrecision1(),
            domain->getPrecision2(), domain->getScale(), domain->getDefault()};
    }
    template<typename Domain>
    static void setCellsOf(Domain* domain, const QStringList& cells)
    {
        if (!domain || cells.size() < cellCount)
            return;
        domain->setName(cells.at(cellName));
        domain->setDataType(cells.at(cellType));
        domain->setLength(cells.at(cellLength));
        domain->setPrecision1(cells.at(cellPrecision1));
        domain->setPrecision2(cells.at(cellPrecision2));
        domain->setScale(cells.at(cellScale));
        domain->setDefault(cells.at(cellDefault));
    }
};
