#include "VtTest.h"
class TestOdbcDatabase : public QObject
{
    Q_OBJECT
};
VT_TEST_MAIN_CORE(TestOdbcDatabase)
#include "tst_odbcdatabase.moc"
