// The UTF-8 helpers and the Unicode conversions between UTF-8, UTF-16 and UTF-32.

#include "VtTest.h"

#include "ConvertUTF.h"
#include "utf8.h"

#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <unistd.h>

// QTest data tables keep their cells as QVariant, so the vector types used as columns are declared
// to Qt's meta-type system. The macro specialises a Qt template and has to stand outside any
// namespace, which is why it comes before the aliases U32 and U16.
Q_DECLARE_METATYPE(std::vector<uint32_t>)
Q_DECLARE_METATYPE(std::vector<uint16_t>)

namespace {

using U32 = std::vector<uint32_t>;
using U16 = std::vector<uint16_t>;

// Takes ints so that byte values above 0x7F can be written plainly: in a braced list of char, 0xC3
// would be a narrowing error where char is signed. Zero bytes are kept, since the array grows by
// append and not from a C string.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// Runs f with standard output sent to a file and returns what it wrote.
template<typename F> QByteArray captureStdout(F f)
{
    // Text still in the stdio buffer belongs to the real standard output; without this flush it
    // would end up in the file, ahead of what f writes.
    fflush(stdout);
    QTemporaryFile file;
    // f is not run in this case, and the returned text equals none of the expected outputs, so the
    // calling test fails on its comparison.
    if (!file.open())
        return QByteArray("<no temporary file>");
    // The descriptor beneath stdout is swapped, not the FILE object, so everything f prints
    // through stdio goes to the file. The duplicate keeps the real output reachable until it is
    // put back.
    const int saved = dup(fileno(stdout));
    dup2(file.handle(), fileno(stdout));
    f();
    // Must come before the descriptor is restored: output to a file is normally buffered in full,
    // and what is still in the buffer would otherwise go to the real standard output and be
    // missing from the result.
    fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    // The duplicated descriptor shares its file offset with the temporary file, so after the
    // writing the offset stands at the end, and reading has to start again from 0.
    file.seek(0);
    return file.readAll();
}

} // namespace

// QtTest runs each slot once for every row that the slot of the same name with _data adds, or just
// once if there is none. The buffers are mostly filled with a marker such as 'X' or 0xAAAA
// beforehand, so that the checks can tell a written terminator from untouched memory and notice
// writes past the given size.
class TestUtf8 : public QObject
{
    Q_OBJECT

private slots:
    void strlen_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("characters");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("ascii") << QByteArray("abc") << 3;
        // Sequences of 2, 3 and 4 bytes: 9 bytes that count as 3 characters.
        QTest::newRow("a-umlaut euro clef") << QByteArray("\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E") << 3;
        QTest::newRow("cjk and emoji") << QString::fromUtf8("漢字😀").toUtf8() << 3;
    }

    void strlen()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, characters);
        QCOMPARE(u8_strlen(text.constData()), characters);
    }

    void stepping()
    {
        // The literal is split because b is a hex digit: written in one piece, \x9Eb would be read
        // as a single escape. The characters start at bytes 0, 1, 3, 6 and 10, and the terminator
        // is at byte 11; the offsets below all follow from this.
        const char* text = "a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E"
                           "b"; // a ä € 𝄞 b
        // The leading :: is needed because inside this class strlen names the test slot, not the C
        // library's function. The bytes add up as 1 + 2 + 3 + 4 + 1 = 11.
        QCOMPARE(::strlen(text), size_t(11));
        QCOMPARE(u8_offset(text, 0), 0);
        QCOMPARE(u8_offset(text, 2), 3);
        QCOMPARE(u8_offset(text, 4), 10);
        // A character number past the end gives the offset of the terminator and does not run on,
        // here 11 and for the empty text 0.
        QCOMPARE(u8_offset(text, 99), 11);
        QCOMPARE(u8_offset("", 3), 0);
        // The reverse of u8_offset: byte 3 is where character 2 starts, and byte 10 is where
        // character 4 starts.
        QCOMPARE(u8_charnum(text, 3), 2);
        QCOMPARE(u8_charnum(text, 10), 4);
        QCOMPARE(u8_seqlen(text + 6), 4);
        int i = 0;
        QCOMPARE(u8_nextchar(text, &i), uint32_t('a'));
        QCOMPARE(u8_nextchar(text, &i), uint32_t(0xE4));
        QCOMPARE(u8_nextchar(text, &i), uint32_t(0x20AC));
        QCOMPARE(u8_nextchar(text, &i), uint32_t(0x1D11E));
        QCOMPARE(i, 10);
        // Stepping back from byte 10 passes the three continuation bytes of the clef and stops at
        // its lead byte, 6. At index 0 a further step back leaves the index alone, as checked
        // below.
        u8_dec(text, &i);
        QCOMPARE(i, 6);
        u8_inc(text, &i);
        QCOMPARE(i, 10);
        i = 0;
        u8_dec(text, &i);
        QCOMPARE(i, 0);
        int n = -1;
        // The search returns the place as a pointer and, through n, as a character number: the
        // euro sign is at byte 3 but is character 2.
        QCOMPARE(u8_strchr(text, 0x20AC, &n), text + 3);
        QCOMPARE(n, 2);
        QCOMPARE(u8_strchr(text, 'z', &n), static_cast<const char*>(nullptr));
        QCOMPARE(u8_memchr(text, 0x1D11E, 11, &n), text + 6);
        QCOMPARE(n, 3);
        // The length is in bytes: b is at byte 10, so a search of the first 10 bytes, 0 to 9, ends
        // just before it.
        QCOMPARE(u8_memchr(text, 'b', 10, &n), static_cast<const char*>(nullptr));
        // The terminator: 0, and the index moves past it.
        i = 0;
        QCOMPARE(u8_nextchar("", &i), uint32_t(0));
        QCOMPARE(i, 1);
    }

    void toucs_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("length");
        // The capacity counts the terminator, so 3 leaves room for two characters and 1 for the
        // terminator alone. A length of -1 means that the text runs to its zero byte.
        QTest::addColumn<int>("capacity");
        QTest::addColumn<U32>("expected");
        const QByteArray mixed("a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E");
        QTest::newRow("whole") << mixed << -1 << 10 << U32 {'a', 0xE4, 0x20AC, 0x1D11E};
        QTest::newRow("capacity 1") << mixed << -1 << 1 << U32 {};
        QTest::newRow("capacity 3") << mixed << -1 << 3 << U32 {'a', 0xE4};
        // Five bytes are a, the two bytes of ä and only two of the euro sign's three. The
        // incomplete sequence is dropped instead of being decoded from what is there.
        QTest::newRow("length cuts a sequence") << mixed << 5 << 10 << U32 {'a', 0xE4};
        QTest::newRow("terminator inside a sequence") << QByteArray("a\xE2\x82") << -1 << 10 << U32 {'a'};
    }

    void toucs()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, length);
        QFETCH(int, capacity);
        QFETCH(U32, expected);
        // One element more than the function is told about. It must still hold 0xDEAD afterwards,
        // which shows that the terminator at dest[n] falls within the capacity even when the text
        // is cut.
        U32 dest(size_t(capacity) + 1, 0xDEAD);
        const int n = u8_toucs(dest.data(), capacity, text.constData(), length);
        QCOMPARE(n, int(expected.size()));
        QCOMPARE(U32(dest.begin(), dest.begin() + n), expected);
        QCOMPARE(dest[size_t(n)], uint32_t(0));
        QCOMPARE(dest[size_t(capacity)], uint32_t(0xDEAD));
    }

    void toutf8_data()
    {
        QTest::addColumn<U32>("codePoints");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("consumed");
        QTest::addColumn<bool>("terminated");
        QTest::newRow("max code point")
            << U32 {0x10FFFF} << 8 << bytes({0xF4, 0x8F, 0xBF, 0xBF}) << 1 << true;
        // The code point counts as consumed though it produces no bytes, so the return value is
        // the number of code points read, not of those written.
        QTest::newRow("beyond Unicode") << U32 {0x110000} << 8 << QByteArray() << 1 << true;
        // Two bytes fill the size of 2 completely and no terminator is written. Callers can rely
        // on one only when the output is shorter than the buffer.
        QTest::newRow("exact fit") << U32 {'a', 'b'} << 2 << QByteArray("ab") << 2 << false;
        // After a, two of the three bytes are left and the euro sign needs three. Nothing of it is
        // written, it is not counted as consumed, and the free space takes the terminator.
        QTest::newRow("sequence does not fit") << U32 {'a', 0x20AC} << 3 << QByteArray("a") << 1 << true;
        QTest::newRow("mixed") << U32 {'a', 0xE4, 0x20AC, 0x1F600} << 16 << QString::fromUtf8("aä€😀").toUtf8()
                               << 4 << true;
    }

    void toutf8()
    {
        QFETCH(U32, codePoints);
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        QFETCH(int, consumed);
        QFETCH(bool, terminated);
        QByteArray dest(size + 1, 'X');
        QCOMPARE(u8_toutf8(dest.data(), size, codePoints.data(), int(codePoints.size())), consumed);
        QCOMPARE(dest.left(expected.size()), expected);
        // In the exact-fit row this index is the extra byte behind the given size, so finding X
        // there also shows that nothing was written past the end.
        QCOMPARE(dest.at(expected.size()), terminated ? '\0' : 'X');
        // 0-terminated input gives the same.
        U32 terminatedInput = codePoints;
        terminatedInput.push_back(0);
        QByteArray again(size + 1, 'X');
        QCOMPARE(u8_toutf8(again.data(), size, terminatedInput.data(), -1), consumed);
        // Compares the whole buffers, so the bytes behind the terminator have to match as well,
        // not just the text.
        QCOMPARE(again, dest);
    }

    void wcToUtf8_data()
    {
        QTest::addColumn<uint>("codePoint");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("ascii") << 0x41u << QByteArray("A");
        QTest::newRow("two bytes") << 0xE4u << bytes({0xC3, 0xA4});
        QTest::newRow("three bytes") << 0x20ACu << bytes({0xE2, 0x82, 0xAC});
        // The encoder does not refuse a surrogate: 0xD800 becomes a three-byte sequence, which
        // isUTF8String rejects further down. Only values beyond 0x10FFFF give no bytes.
        QTest::newRow("surrogate as is") << 0xD800u << bytes({0xED, 0xA0, 0x80});
        QTest::newRow("four bytes") << 0x1D11Eu << bytes({0xF0, 0x9D, 0x84, 0x9E});
        QTest::newRow("beyond Unicode") << 0x110000u << QByteArray();
    }

    void wcToUtf8()
    {
        QFETCH(uint, codePoint);
        QFETCH(QByteArray, expected);
        // Exactly the four bytes of the longest sequence, with no place for a terminator; the
        // result is therefore compared by its length and not as a C string.
        char buf[4] = {'X', 'X', 'X', 'X'};
        QCOMPARE(u8_wc_toutf8(buf, codePoint), expected.size());
        QCOMPARE(QByteArray(buf, expected.size()), expected);
    }

    void toSqlWide_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << QStringLiteral("abc") << 64 << QStringLiteral("abc");
        QTest::newRow("cjk") << QStringLiteral("漢字テスト") << 64 << QStringLiteral("漢字テスト");
        QTest::newRow("surrogate pair") << QStringLiteral("a😀b") << 64 << QStringLiteral("a😀b");
        // The size is in bytes: 6 bytes are 3 units, one of them for the terminator. After a, one
        // unit is left, and the pair is left out whole instead of being split.
        QTest::newRow("pair that does not fit") << QStringLiteral("a😀") << 6 << QStringLiteral("a");
        QTest::newRow("cut to the buffer") << QStringLiteral("abcdef") << 8 << QStringLiteral("abc");
        QTest::newRow("empty") << QString() << 8 << QString();
    }

    void toSqlWide()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QFETCH(QString, expected);
        const QByteArray utf8 = text.toUtf8();
        std::vector<SQLWCHAR> dest(size_t(bytes) / 2 + 1, 0xAAAA);
        const int n = u8_convertToSQLTCHAR(utf8.constData(), dest.data(), bytes);
        QCOMPARE(n, int(expected.size()));
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(dest.data()), n), expected);
        QCOMPARE(dest[size_t(n)], SQLWCHAR(0));
        // The unit just behind the given size, bytes / 2, has to keep its marker; the vector was
        // made one unit longer for this.
        QCOMPARE(dest[size_t(bytes) / 2], SQLWCHAR(0xAAAA));
        // The convenience form sizes its buffer itself.
        const std::vector<SQLWCHAR> whole = u8_toSQLTCHAR(utf8.constData());
        // The length is in UTF-16 units, not characters: a😀b has 3 characters and gives 4. The
        // next check passes no length to fromUtf16, so it relies on the terminator in the returned
        // vector.
        QCOMPARE(u8_sqltcharlen(utf8.constData()), int(text.size()));
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(whole.data())), text);
    }

    void fromSqlWide_data()
    {
        QTest::addColumn<U16>("units");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("stops at NUL") << U16 {'a', 0, 'b'} << QByteArray("a");
        QTest::newRow("surrogate pair") << U16 {0xD834, 0xDD1E} << bytes({0xF0, 0x9D, 0x84, 0x9E});
        // An unpaired surrogate turns into U+FFFD, the bytes EF BF BD, and the conversion goes on
        // with the unit after it, so b is kept.
        QTest::newRow("lone high surrogate") << U16 {'a', 0xD834, 'b'} << bytes({'a', 0xEF, 0xBF, 0xBD, 'b'});
        QTest::newRow("lone low surrogate") << U16 {0xDD1E} << bytes({0xEF, 0xBF, 0xBD});
        QTest::newRow("high surrogate at the end") << U16 {0xD834} << bytes({0xEF, 0xBF, 0xBD});
        QTest::newRow("cjk") << U16 {0x6F22, 0x5B57} << QString::fromUtf8("漢字").toUtf8();
        // data() of an empty vector may be null, so this row covers a count of 0 together with a
        // pointer that must not be read.
        QTest::newRow("empty") << U16 {} << QByteArray();
    }

    void fromSqlWide()
    {
        QFETCH(U16, units);
        QFETCH(QByteArray, expected);
        const std::string s = str_convertFromSQLTCHAR(units.data(), int(units.size()));
        QCOMPARE(QByteArray(s.data(), int(s.size())), expected);
    }

    void localeIsUtf8_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("en_US.UTF-8") << QByteArray("en_US.UTF-8") << true;
        QTest::newRow("de_DE.utf8@euro") << QByteArray("de_DE.utf8@euro") << true;
        QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << true;
        // The code set is matched by its exact spelling: UTF-8 and utf8 pass, utf-8 does not. It
        // has to follow the dot and end there or at an @ modifier, hence the refusal of UTF-88 and
        // of a modifier that comes before the dot.
        QTest::newRow("en_US.utf-8") << QByteArray("en_US.utf-8") << false;
        QTest::newRow("C") << QByteArray("C") << false;
        QTest::newRow("en_US") << QByteArray("en_US") << false;
        QTest::newRow("modifier before dot") << QByteArray("en_US@x.UTF-8") << false;
        QTest::newRow("longer code set") << QByteArray("en_US.UTF-88") << false;
    }

    void localeIsUtf8()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, utf8);
        QCOMPARE(locale_is_utf8(name.constData()), utf8);
    }

    void isUtf8String_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        // The code tells two failures apart: 1 for text that ends inside a sequence which was
        // well-formed so far, 2 for bytes that can't be part of valid UTF-8 whatever follows.
        // Valid text goes with 0.
        QTest::addColumn<int>("code");
        QTest::newRow("valid") << QString::fromUtf8("aä€😀").toUtf8() << true << 0;
        QTest::newRow("C3 28") << bytes({0xC3, 0x28}) << false << 2;
        QTest::newRow("lone lead byte") << bytes({0xC3}) << false << 1;
        QTest::newRow("overlong C0 80") << bytes({0xC0, 0x80}) << false << 2;
        QTest::newRow("surrogate ED A0 80") << bytes({0xED, 0xA0, 0x80}) << false << 2;
        // These bytes would decode to 0x110000, one past the last code point, although F4 itself
        // is a valid lead byte.
        QTest::newRow("beyond Unicode F4 90") << bytes({0xF4, 0x90, 0x80, 0x80}) << false << 2;
        QTest::newRow("overlong E0 80 80") << bytes({0xE0, 0x80, 0x80}) << false << 2;
        QTest::newRow("F5 lead") << bytes({0xF5, 0x80, 0x80, 0x80}) << false << 2;
        QTest::newRow("lone continuation") << bytes({0x80}) << false << 2;
        QTest::newRow("cut four-byte") << bytes({'a', 0xF0, 0x9D, 0x84}) << false << 1;
    }

    void isUtf8String()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, code);
        unsigned char result = 0;
        QCOMPARE(isUTF8String(text.constData(), &result), valid);
        QCOMPARE(int(result), code);
    }

    void escapeWchar_data()
    {
        QTest::addColumn<uint>("codePoint");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("1") << 1u << QByteArray("\\x1");
        QTest::newRow("e4") << 0xE4u << QByteArray("\\u00E4");
        QTest::newRow("clef") << 0x1D11Eu << QByteArray("\\U0001D11E");
        QTest::newRow("newline") << 10u << QByteArray("\\n");
        QTest::newRow("tab") << 9u << QByteArray("\\t");
        QTest::newRow("bell") << 7u << QByteArray("\\a");
        QTest::newRow("backslash") << uint('\\') << QByteArray("\\\\");
        QTest::newRow("delete") << 0x7Fu << QByteArray("\\x7F");
        QTest::newRow("letter") << uint('a') << QByteArray("a");
    }

    void escapeWchar()
    {
        QFETCH(uint, codePoint);
        QFETCH(QByteArray, expected);
        char buf[32];
        QCOMPARE(u8_escape_wchar(buf, sizeof buf, codePoint), expected.size());
        QCOMPARE(QByteArray(buf), expected);
    }

    void escape_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("quotes");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("quotes escaped") << QByteArray("a\"b\n") << true << 32 << QByteArray("a\\\"b\\n");
        QTest::newRow("quotes kept") << QByteArray("a\"b") << false << 32 << QByteArray("a\"b");
        QTest::newRow("non-ascii") << QString::fromUtf8("ä😀").toUtf8() << false << 32
                                   << QByteArray("\\u00E4\\U0001F600");
        // Four bytes hold a, b and the terminator, with one to spare, but the escape needs two. It
        // is left out whole, so the output never ends in half an escape.
        QTest::newRow("cut before an escape") << QByteArray("ab\n") << false << 4 << QByteArray("ab");
    }

    void escape()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, quotes);
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        QByteArray buf(size, 'X');
        QCOMPARE(u8_escape(buf.data(), size, text.constData(), quotes), expected.size());
        QCOMPARE(QByteArray(buf.constData()), expected);
    }

    void unescape_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("controls") << QByteArray("a\\tb\\nc") << QByteArray("a\tb\nc");
        // An octal escape takes three digits at most: \101 is A, \060 is the character 0, and the
        // 1 after it is plain text, which gives A01.
        QTest::newRow("octal") << QByteArray("\\101\\0601") << QByteArray("A01");
        QTest::newRow("hex") << QByteArray("\\x41\\x4a") << QByteArray("AJ");
        QTest::newRow("x without digits") << QByteArray("\\xz") << QByteArray("xz");
        QTest::newRow("u") << QByteArray("\\u00e4\\u20AC") << QString::fromUtf8("ä€").toUtf8();
        QTest::newRow("U") << QByteArray("\\U0001F600") << QString::fromUtf8("😀").toUtf8();
        QTest::newRow("other stands for itself") << QByteArray("\\q\\\\") << QByteArray("q\\");
        QTest::newRow("plain non-ascii kept")
            << QString::fromUtf8("漢\\t字").toUtf8() << QString::fromUtf8("漢\t字").toUtf8();
        QTest::newRow("trailing backslash") << QByteArray("a\\") << QByteArray("a\\");
    }

    void unescape()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QByteArray buf(64, 'X');
        QCOMPARE(u8_unescape(buf.data(), buf.size(), text.constData()), expected.size());
        QCOMPARE(QByteArray(buf.constData()), expected);
    }

    void unescapeStopsBeforeWhatDoesNotFit()
    {
        char buf[4] = {'X', 'X', 'X', 'X'};
        const QByteArray text = QString::fromUtf8("ab€").toUtf8();
        // After a and b two of the four bytes are left, too few for the three of the euro sign, so
        // the function stops there and returns 2.
        QCOMPARE(u8_unescape(buf, 4, text.constData()), 2);
        // Three bytes are compared with an explicit length so that the terminator at index 2 is
        // part of the check.
        QCOMPARE(QByteArray(buf, 3), QByteArray("ab\0", 3));
    }

    void readEscapeSequence_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<uint>("value");
        // The sequence is passed without its backslash, and the count covers the letter and its
        // digits: u20AC5 reads 5 bytes and leaves the last 5 alone.
        QTest::addColumn<int>("read");
        QTest::newRow("n") << QByteArray("n") << 10u << 1;
        QTest::newRow("v") << QByteArray("v") << 11u << 1;
        // The expected value is an octal literal: the digits 1, 2 and 3 are used and the 4 stays
        // unread.
        QTest::newRow("octal three digits") << QByteArray("1234") << 0123u << 3;
        QTest::newRow("x two digits") << QByteArray("x414") << 0x41u << 3;
        QTest::newRow("u four digits") << QByteArray("u20AC5") << 0x20ACu << 5;
        QTest::newRow("U eight digits") << QByteArray("U0001F6009") << 0x1F600u << 9;
        // With no digits after it the letter stands for itself, so the caller still advances by
        // one byte.
        QTest::newRow("u without digits") << QByteArray("u") << uint('u') << 1;
        QTest::newRow("non-ascii") << QString::fromUtf8("ä").toUtf8() << 0xE4u << 2;
    }

    void readEscapeSequence()
    {
        QFETCH(QByteArray, text);
        QFETCH(uint, value);
        QFETCH(int, read);
        uint32_t ch = 0;
        QCOMPARE(u8_read_escape_sequence(text.constData(), &ch), read);
        QCOMPARE(ch, uint32_t(value));
        QVERIFY(octal_digit('7') && !octal_digit('8'));
        QVERIFY(hex_digit('f') && hex_digit('F') && hex_digit('9') && !hex_digit('g'));
    }

    void printf_()
    {
        const char* old = setlocale(LC_CTYPE, nullptr);
        // Copied because the string that setlocale returns may be overwritten by the next call of
        // setlocale.
        const QByteArray saved(old ? old : "C");
        if (!setlocale(LC_CTYPE, "C.UTF-8"))
            QSKIP("no C.UTF-8 locale");
        // The return value counts characters, not bytes: 漢, 😀, = and 5 are 4 characters in 9
        // bytes. A failing QCOMPARE in the lambda leaves only the lambda, so standard output and
        // the locale are still restored.
        const QByteArray out = captureStdout([] { QCOMPARE(u8_printf("%s=%d", "漢😀", 5), 4); });
        const QByteArray longText(1000, 'x');
        const QByteArray outLong = captureStdout([&] { u8_printf("[%s]", longText.constData()); });
        // Comes before the comparisons because a failing QCOMPARE returns from the slot, and the
        // changed locale would then carry over into the tests after it.
        setlocale(LC_CTYPE, saved.constData());
        QCOMPARE(out, QString::fromUtf8("漢😀=5").toUtf8());
        QCOMPARE(outLong, "[" + longText + "]");
    }

    void toUtf16Priv()
    {
        uint16_t buf[8];
        QCOMPARE(u8_toutf16_priv("\xF0\x9D\x84\x9E", buf, sizeof buf, __FILE__, __LINE__), 0);
        QCOMPARE(buf[0], uint16_t(0xD834));
        QCOMPARE(buf[1], uint16_t(0xDD1E));
        QCOMPARE(buf[2], uint16_t(0));
        // One unit stays free for the terminator: 3 units of room take "ab" only.
        uint16_t small[3];
        // The size is passed in bytes, 6 for three units. Not fitting is reported by the return
        // value, yet the buffer still holds the part that fitted, with its terminator.
        QCOMPARE(u8_toutf16_priv("abc", small, sizeof small, __FILE__, __LINE__), int(targetExhausted));
        QCOMPARE(small[0], uint16_t('a'));
        QCOMPARE(small[2], uint16_t(0));
        QCOMPARE(u8_toutf16_priv("a\xC3\x28", buf, sizeof buf, __FILE__, __LINE__), int(sourceIllegal));
    }

    // The reference conversions: each case converts a source with a target of given room (the
    // terminating conversions get one unit more in the real buffer).
    void utf8ToUtf16_data()
    {
        QTest::addColumn<QByteArray>("source");
        // Flags and results are plain ints in the tables and stand for the enums of ConvertUTF.h:
        // flag 0 is strict and 1 lenient; result 0 is success, 1 a source that ends too early, 2 a
        // full target and 3 an illegal source.
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("result");
        QTest::addColumn<U16>("expected");
        QTest::addColumn<int>("consumed");
        QTest::newRow("clef") << bytes({0xF0, 0x9D, 0x84, 0x9E}) << 0 << 8 << 0 << U16 {0xD834, 0xDD1E} << 4;
        QTest::newRow("bmp") << QString::fromUtf8("aä€").toUtf8() << 0 << 8 << 0 << U16 {'a', 0xE4, 0x20AC}
                             << 6;
        QTest::newRow("no room for the pair")
            << bytes({'a', 0xF0, 0x9D, 0x84, 0x9E}) << 0 << 2 << 2 << U16 {'a'} << 1;
        QTest::newRow("no room at all") << QByteArray("ab") << 0 << 1 << 2 << U16 {'a'} << 1;
        // The source pointer stays at the start of the incomplete sequence, byte 1, so a caller
        // can go on from there once the rest has arrived.
        QTest::newRow("source ends inside") << bytes({'a', 0xE2, 0x82}) << 0 << 8 << 1 << U16 {'a'} << 1;
        QTest::newRow("ill-formed strict") << bytes({'a', 0xC3, 0x28}) << 0 << 8 << 3 << U16 {'a'} << 1;
        // Lenient mode does not make malformed UTF-8 acceptable; the result is the same as in the
        // strict row above.
        QTest::newRow("ill-formed lenient") << bytes({'a', 0xC3, 0x28}) << 1 << 8 << 3 << U16 {'a'} << 1;
        QTest::newRow("encoded surrogate") << bytes({0xED, 0xA0, 0x80}) << 1 << 8 << 3 << U16 {} << 0;
    }

    void utf8ToUtf16()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, flags);
        QFETCH(int, room);
        QFETCH(int, result);
        QFETCH(U16, expected);
        QFETCH(int, consumed);
        // The terminator goes to the final target position and is not counted in the room: ab with
        // a room of 1 stores a at index 0 and the zero at index 1, which is the end pointer
        // itself. Without the extra unit that write would fall outside the vector.
        U16 target(size_t(room) + 1, 0xAAAA);
        const UTF8* src = reinterpret_cast<const UTF8*>(source.constData());
        UTF16* dst = target.data();
        QCOMPARE(int(ConvertUTF8toUTF16(
                     &src, src + source.size(), &dst, target.data() + room, ConversionFlags(flags))),
            result);
        QCOMPARE(int(src - reinterpret_cast<const UTF8*>(source.constData())), consumed);
        QCOMPARE(U16(target.data(), dst), expected);
        QCOMPARE(*dst, UTF16(0));
    }

    void utf16ToUtf8_data()
    {
        QTest::addColumn<U16>("source");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("consumed");
        QTest::newRow("pair") << U16 {0xD834, 0xDD1E} << 0 << 0 << bytes({0xF0, 0x9D, 0x84, 0x9E}) << 2;
        QTest::newRow("unpaired high strict") << U16 {'a', 0xD834, 'b'} << 0 << 3 << QByteArray("a") << 1;
        // Lenient mode encodes the lone surrogate by itself: 0xD834 becomes ED A0 B4, and the
        // conversion goes on to b. Strict mode stops with the source pointer on the surrogate.
        QTest::newRow("unpaired high lenient")
            << U16 {'a', 0xD834, 'b'} << 1 << 0 << bytes({'a', 0xED, 0xA0, 0xB4, 'b'}) << 3;
        QTest::newRow("unpaired low strict") << U16 {0xDD1E} << 0 << 3 << QByteArray() << 0;
        // A high surrogate as the last unit is reported as a source that ends too early, even in
        // lenient mode, because its other half may still follow.
        QTest::newRow("high at the end") << U16 {'a', 0xD834} << 1 << 1 << QByteArray("a") << 1;
    }

    void utf16ToUtf8()
    {
        QFETCH(U16, source);
        QFETCH(int, flags);
        QFETCH(int, result);
        QFETCH(QByteArray, expected);
        QFETCH(int, consumed);
        QByteArray target(33, 'X');
        const UTF16* src = source.data();
        UTF8* dst = reinterpret_cast<UTF8*>(target.data());
        QCOMPARE(int(ConvertUTF16toUTF8(&src, src + source.size(), &dst, dst + 32, ConversionFlags(flags))),
            result);
        QCOMPARE(int(src - source.data()), consumed);
        QCOMPARE(QByteArray(target.constData(), int(reinterpret_cast<char*>(dst) - target.data())), expected);
        QCOMPARE(*dst, UTF8(0));
    }

    void utf16ToUtf8TargetFull()
    {
        const U16 source {'a', 0x20AC};
        char target[4];
        const UTF16* src = source.data();
        UTF8* dst = reinterpret_cast<UTF8*>(target);
        // The end is given as 3 bytes, with the fourth kept for the terminator. After a there are
        // two left, too few for the euro sign, so the source pointer stays on it, at index 1.
        QCOMPARE(ConvertUTF16toUTF8(&src, src + 2, &dst, dst + 3, strictConversion), targetExhausted);
        QCOMPARE(int(src - source.data()), 1);
        QCOMPARE(QByteArray(target), QByteArray("a"));
    }

    void utf32ToUtf16_data()
    {
        QTest::addColumn<U32>("source");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("result");
        QTest::addColumn<U16>("expected");
        QTest::newRow("pair") << U32 {0x1F600} << 0 << 0 << U16 {0xD83D, 0xDE00};
        // An illegal result does not always mean that the conversion stopped: a value beyond
        // Unicode is dropped, or replaced by U+FFFD in lenient mode, and b is still converted. A
        // surrogate in strict mode does stop it.
        QTest::newRow("beyond Unicode strict drops") << U32 {'a', 0x110000, 'b'} << 0 << 3 << U16 {'a', 'b'};
        QTest::newRow("beyond Unicode lenient")
            << U32 {'a', 0x110000, 'b'} << 1 << 3 << U16 {'a', 0xFFFD, 'b'};
        QTest::newRow("surrogate strict stops") << U32 {'a', 0xD800, 'b'} << 0 << 3 << U16 {'a'};
        QTest::newRow("surrogate lenient") << U32 {'a', 0xD800, 'b'} << 1 << 0 << U16 {'a', 0xFFFD, 'b'};
    }

    void utf32ToUtf16()
    {
        QFETCH(U32, source);
        QFETCH(int, flags);
        QFETCH(int, result);
        QFETCH(U16, expected);
        U16 target(16);
        const UTF32* src = source.data();
        UTF16* dst = target.data();
        QCOMPARE(int(ConvertUTF32toUTF16(&src, src + source.size(), &dst, dst + 16, ConversionFlags(flags))),
            result);
        QCOMPARE(U16(target.data(), dst), expected);
    }

    void utf16ToUtf32()
    {
        const U16 source {'a', 0xD83D, 0xDE00, 0xDC00, 'b'};
        U32 target(8, 0xAAAA);
        const UTF16* src = source.data();
        UTF32* dst = target.data();
        QCOMPARE(
            ConvertUTF16toUTF32(&src, src + source.size(), &dst, dst + 7, strictConversion), sourceIllegal);
        QCOMPARE(U32(target.data(), dst), (U32 {'a', 0x1F600}));
        QCOMPARE(*dst, UTF32(0));
        // Both pointers were moved by the strict run and have to be set back before the second
        // one. Lenient mode passes the lone 0xDC00 on unchanged, whereas the conversion from
        // UTF-32 to UTF-16 replaces it with U+FFFD.
        src = source.data();
        dst = target.data();
        QCOMPARE(
            ConvertUTF16toUTF32(&src, src + source.size(), &dst, dst + 7, lenientConversion), conversionOK);
        QCOMPARE(U32(target.data(), dst), (U32 {'a', 0x1F600, 0xDC00, 'b'}));
        QCOMPARE(*dst, UTF32(0));
    }

    void utf32ToUtf8()
    {
        const U32 source {'a', 0x110000, 0x1F600};
        QByteArray target(16, 'X');
        const UTF32* src = source.data();
        UTF8* dst = reinterpret_cast<UTF8*>(target.data());
        // Even in strict mode the value beyond Unicode is written as U+FFFD and the emoji after it
        // is converted; only the result tells of it. The surrogate in the second source, in
        // contrast, ends the conversion at index 1.
        QCOMPARE(ConvertUTF32toUTF8(&src, src + 3, &dst, dst + 16, strictConversion), sourceIllegal);
        QCOMPARE(target.left(int(reinterpret_cast<char*>(dst) - target.data())),
            QString::fromUtf8("a\uFFFD😀").toUtf8());
        const U32 surrogate {'a', 0xDC00};
        src = surrogate.data();
        dst = reinterpret_cast<UTF8*>(target.data());
        QCOMPARE(ConvertUTF32toUTF8(&src, src + 2, &dst, dst + 16, strictConversion), sourceIllegal);
        QCOMPARE(int(src - surrogate.data()), 1);
    }

    void utf8ToUtf32()
    {
        const QByteArray source = QString::fromUtf8("a€😀").toUtf8();
        U32 target(8);
        const UTF8* src = reinterpret_cast<const UTF8*>(source.constData());
        UTF32* dst = target.data();
        QCOMPARE(
            ConvertUTF8toUTF32(&src, src + source.size(), &dst, dst + 8, strictConversion), conversionOK);
        QCOMPARE(U32(target.data(), dst), (U32 {'a', 0x20AC, 0x1F600}));
        dst = target.data();
        src = reinterpret_cast<const UTF8*>(source.constData());
        QCOMPARE(
            ConvertUTF8toUTF32(&src, src + source.size(), &dst, dst + 2, strictConversion), targetExhausted);
        // With room for two code points, a and the euro sign are converted, 1 + 3 = 4 bytes, and
        // the source pointer waits at the emoji.
        QCOMPARE(int(src - reinterpret_cast<const UTF8*>(source.constData())), 4);
    }

    void legalSequences()
    {
        const QByteArray euro = bytes({0xE2, 0x82, 0xAC});
        const UTF8* p = reinterpret_cast<const UTF8*>(euro.constData());
        QVERIFY(isLegalUTF8(p, 3));
        QVERIFY(isLegalUTF8Sequence(p, p + 3));
        // The range ends before the three bytes that the lead byte E2 calls for, so the sequence
        // is refused. A length of 5 is refused too, since UTF-8 has no sequences longer than four
        // bytes.
        QVERIFY(!isLegalUTF8Sequence(p, p + 2));
        QVERIFY(!isLegalUTF8(p, 5));
        const QByteArray f4 = bytes({0xF4, 0x8F, 0xBF, 0xBF});
        QVERIFY(isLegalUTF8(reinterpret_cast<const UTF8*>(f4.constData()), 4));
    }
};

VT_TEST_MAIN_CORE(TestUtf8)
#include "tst_utf8.moc"
