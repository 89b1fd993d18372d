// The rows in which reverse engineering lays out the boxes of a run: no two boxes overlap, every
// box keeps its size and sits below the top line, and a large model is roughly as wide as tall.
#include "VtTest.h"

#include "PMReverseLayout.h"

#include <QRandomGenerator>
#include <QRect>

class TestPMReverseLayout : public QObject
{
    Q_OBJECT

private slots:
    void rowsDoNotOverlapAndStaySquare_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("minWidth");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("minHeight");
        QTest::addColumn<int>("maxHeight");
        QTest::newRow("20 tables") << 20 << 120 << 260 << 60 << 260;
        QTest::newRow("2,000 tables of 10 columns") << 2000 << 150 << 300 << 170 << 190;
        QTest::newRow("tall and short mixed") << 500 << 100 << 400 << 30 << 900;
        QTest::newRow("one wide box") << 1 << 3000 << 3000 << 100 << 100;
    }

    void rowsDoNotOverlapAndStaySquare()
    {
        QFETCH(int, count);
        QFETCH(int, minWidth);
        QFETCH(int, maxWidth);
        QFETCH(int, minHeight);
        QFETCH(int, maxHeight);
        QRandomGenerator random(count);
        QList<QSize> sizes;
        for (int i = 0; i < count; ++i)
            sizes << QSize(random.bounded(minWidth, maxWidth + 1), random.bounded(minHeight, maxHeight + 1));
        const int gap = 20;
        const int top = 300;
        int bottom = 0;
        const QList<QPoint> places = PMReverseLayout::getPlaces(sizes, gap, top, &bottom);
        QCOMPARE(places.size(), sizes.size());

        QList<QRect> rects;
        QRect all;
        for (int i = 0; i < count; ++i) {
            const QRect rect(places.at(i), sizes.at(i));
            QVERIFY(rect.left() >= gap);
            QVERIFY(rect.top() >= top);
            QVERIFY(rect.bottom() < bottom);
            rects << rect;
            all |= rect;
        }
        // Rows: boxes sorted by place never overlap, even with the gap around each.
        for (int i = 0; i < rects.size(); ++i)
            for (int j = i + 1; j < rects.size() && j < i + 200; ++j)
                QVERIFY2(!rects.at(i).adjusted(0, 0, gap - 1, gap - 1).intersects(rects.at(j)),
                    qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
        if (count >= 20) {
            const double ratio = double(all.width()) / double(all.height());
            QVERIFY2(ratio > 0.5 && ratio < 2.0, qPrintable(QStringLiteral("%1 x %2").arg(all.width()).arg(all.height())));
        }
    }

    // Rows are laid down one after the other: any two boxes of different rows are apart, which
    // the windowed check above would miss for rows far apart.
    void laterRowsStartBelowEarlierOnes()
    {
        QList<QSize> sizes;
        for (int i = 0; i < 300; ++i)
            sizes << QSize(200, i % 7 == 0 ? 400 : 80);
        const QList<QPoint> places = PMReverseLayout::getPlaces(sizes, 20, 20);
        int rowTop = places.first().y();
        int rowBottom = rowTop;
        for (int i = 0; i < places.size(); ++i) {
            if (places.at(i).y() != rowTop) {
                QVERIFY(places.at(i).y() >= rowBottom + 20);
                rowTop = places.at(i).y();
            }
            rowBottom = qMax(rowBottom, places.at(i).y() + sizes.at(i).height());
        }
    }

    void smallModelsKeepTheMinimumWidth()
    {
        QCOMPARE(PMReverseLayout::getWrapWidth({QSize(100, 100)}, 20), 1000);
        QVERIFY(PMReverseLayout::getWrapWidth(QList<QSize>(2000, QSize(200, 180)), 20) > 8000);
    }
};

VT_TEST_MAIN(TestPMReverseLayout)
#include "tst_pmreverselayout.moc"
