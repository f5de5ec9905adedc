// vCards as phones and mail programs write them, and our own written back.
#include "ExchangeTestSupport.h"

#include "exchange/ExchangeError.h"
#include "exchange/TVCardReader.h"
#include "exchange/TVCardWriter.h"
#include "model/TDisplayDefaults.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A 4 by 3 green picture with one red pixel at (1,1), so a photo that went through PNG and base64
// can be checked pixel by pixel.
QImage Picture()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixel(1, 1, qRgb(255, 0, 0));
    return image;
}

// Encodes Picture() as PNG in memory, then as base64, the text a PHOTO value carries; the buffer
// writes into bytes, so bytes holds the whole PNG once save returns.
QByteArray PngBase64()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture().save(&buffer, "PNG");
    return bytes.toBase64();
}

// Reads bytes with TVCardReader under the name cards.vcf, which every expected note and error text
// below begins with; notes, when given, collects what the reader remarks but does not read.
std::unique_ptr<TEgoNetModel> Read(const QByteArray& bytes, QStringList* notes = nullptr)
{
    return ReadWith<TVCardReader>(bytes, QStringLiteral("cards.vcf"), notes);
}

// Returns the reader's error text for bytes; the tests compare it whole, so any change to the
// wording shows here.
QString ErrorOf(const QByteArray& bytes)
{
    return ReadErrorWith<TVCardReader>(bytes, QStringLiteral("cards.vcf"));
}

} // namespace

TEST(VCardReader, MapsEveryField)
{
    // A 3.0 card with CRLF endings: N is family;given;additional;prefix, the EMAIL sits behind an
    // item1 group prefix, and each of the three TEL types must land in its own phone field.
    const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\n"
                            "N:Lee Smith;Ann;;Dr.;\r\nFN:Dr. Ann Lee Smith\r\n"
                            "X-GENDER:Female\r\nBDAY:1985-04-12\r\n"
                            "item1.EMAIL;TYPE=INTERNET:ann@example.org\r\nitem1.X-ABLabel:private\r\n"
                            "TEL;TYPE=HOME,VOICE:030 1234\r\nTEL;TYPE=WORK:040 5678\r\nTEL;TYPE=CELL:0170 99\r\n"
                            "ORG:Acme Ltd.;Research\r\nTITLE:Chemist\r\nCATEGORIES:Friends,Chess club\r\n"
                            "PHOTO;ENCODING=b;TYPE=PNG:" + PngBase64() + "\r\nEND:VCARD\r\n";
    const auto model = Read(card);
    ASSERT_EQ(model->NodeCount(), 1);
    const TEgoNetNode* p = model->GetNode(0);
    EXPECT_EQ(p->Caption(), "Dr. Ann Lee Smith");
    EXPECT_EQ(Field(p, PersonKeys::FirstName), "Ann");
    EXPECT_EQ(Field(p, PersonKeys::LastName), "Lee Smith");
    // X-GENDER Female is stored in lower case.
    EXPECT_EQ(Field(p, PersonKeys::Sex), "female");
    // BDAY 1985-04-12 splits into day 12, the month name April and year 1985.
    EXPECT_EQ(Field(p, PersonKeys::BirthdayDay), "12");
    EXPECT_EQ(Field(p, PersonKeys::BirthdayMonth), "April");
    EXPECT_EQ(Field(p, PersonKeys::BirthdayYear), "1985");
    EXPECT_EQ(Field(p, PersonKeys::EMail), "ann@example.org");
    EXPECT_EQ(Field(p, PersonKeys::HomePhone), "030 1234");
    EXPECT_EQ(Field(p, PersonKeys::WorkPhone), "040 5678");
    EXPECT_EQ(Field(p, PersonKeys::CellPhone), "0170 99");
    // Only the first ORG component reaches Work; the department Research is not kept there.
    EXPECT_EQ(Field(p, PersonKeys::Work), "Acme Ltd.");
    // CATEGORIES keeps its comma list as one value.
    EXPECT_EQ(Field(p, PersonKeys::Categories), "Friends,Chess club");
    // The red pixel at (1,1) shows the PHOTO was decoded to the same picture; a registered image
    // gives the node an ImageID.
    EXPECT_EQ(p->Image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_NE(p->ImageID, kNoImageID);
}

TEST(VCardReader, ToleratesFoldingQuotedPrintableAndWindows1252)
{
    // A 2.1 card of an old phone: bare type parameters, a soft line break, Latin bytes.
    const QByteArray card = "BEGIN:VCARD\nVERSION:2.1\n"
                            "N;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:M=C3=BCller;J=\n =C3=BCrgen\n"
                            "FN:J\xfcrgen M\xfcller\n"
                            "NOTE:a long\n  folded note\n"
                            "TEL;CELL;VOICE:+49 1\n"
                            "GENDER:M;he/him\nBDAY:--0412\n"
                            "EMAIL:jm@exam\n ple.org\n"
                            "END:VCARD\n";
    const auto model = Read(card);
    ASSERT_EQ(model->NodeCount(), 1);
    const TEgoNetNode* p = model->GetNode(0);
    // The quoted-printable N value, broken by a soft line break and continued on a folded line,
    // must join and decode as UTF-8 to these names.
    EXPECT_EQ(Field(p, PersonKeys::LastName), QString::fromUtf8("Müller"));
    EXPECT_EQ(Field(p, PersonKeys::FirstName), QString::fromUtf8("Jürgen"));
    // FN holds single bytes that are not UTF-8, and the caption must still come out as the
    // expected name.
    EXPECT_EQ(p->Caption(), QString::fromUtf8("Jürgen Müller"));
    EXPECT_EQ(Field(p, PersonKeys::CellPhone), "+49 1");
    // GENDER M;he/him: only the part before the semicolon decides, giving male.
    EXPECT_EQ(Field(p, PersonKeys::Sex), "male");
    // BDAY --0412 carries no year, so day and month are read and the year stays empty.
    EXPECT_EQ(Field(p, PersonKeys::BirthdayDay), "12");
    EXPECT_EQ(Field(p, PersonKeys::BirthdayMonth), "April");
    EXPECT_EQ(Field(p, PersonKeys::BirthdayYear), "");
    // The folded EMAIL continues after one leading blank, which unfolding drops, so the address
    // comes back unbroken.
    EXPECT_EQ(Field(p, PersonKeys::EMail), "jm@example.org");
}

TEST(VCardReader, PictureLinksAndOddBirthdaysAreNotedNotRead)
{
    QStringList notes;
    const auto model = Read("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bo\r\nPHOTO:http://example.org/bo.jpg\r\n"
                            "BDAY:sometime\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Di\r\nBDAY:19850229\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Cy\r\nBDAY:1990-07\r\nPHOTO:data:image/png;base64," +
                                PngBase64() + "\r\nEND:VCARD\r\n",
                            &notes);
    // Bo has a linked photo and an unreadable birthday, Di has 29 February 1985, Cy has a
    // year-month birthday and a photo given as a data URI.
    ASSERT_EQ(model->NodeCount(), 3);
    // A photo given as a link is not fetched, so Bo gets no image.
    EXPECT_EQ(model->GetNode(0)->ImageID, kNoImageID);
    ASSERT_EQ(notes.size(), 3);
    EXPECT_TRUE(notes[0].contains("cards.vcf, line 4") && notes[0].contains("link")) << notes[0].toStdString();
    EXPECT_TRUE(notes[1].contains("sometime"));
    // 29 February of a year that had none is no birthday at all, not 1 March.
    EXPECT_TRUE(notes[2].contains("19850229")) << notes[2].toStdString();
    // Di's impossible date is not read at all, so even the month stays empty.
    EXPECT_EQ(Field(model->GetNode(1), PersonKeys::BirthdayMonth), "");
    // A data URI holding base64 PNG is read like an inline photo.
    EXPECT_NE(model->GetNode(2)->ImageID, kNoImageID);
    // 1990-07 gives the month; no day is made up.
    EXPECT_EQ(Field(model->GetNode(2), PersonKeys::BirthdayMonth), "July");
    EXPECT_EQ(Field(model->GetNode(2), PersonKeys::BirthdayDay), "");
    EXPECT_EQ(Field(model->GetNode(2), PersonKeys::FirstName), "Cy");
}

TEST(VCardReader, BadInputNamesFileAndLine)
{
    // A card that is never closed is reported at the line of its BEGIN.
    EXPECT_EQ(ErrorOf("BEGIN:VCARD\nFN:A\n"), "cards.vcf, line 1: the card begun here has no END:VCARD");
    EXPECT_EQ(ErrorOf("FN:A\n"), QString::fromUtf8("cards.vcf, line 1: \"FN:A\" outside BEGIN:VCARD … END:VCARD"));
    EXPECT_EQ(ErrorOf("BEGIN:VCARD\nFN:A\nno colon here\nEND:VCARD\n"),
              "cards.vcf, line 3: \"no colon here\" is not a vCard property (no \":\")");
    // A nested BEGIN is reported at its own line and names the line of the card still open.
    EXPECT_EQ(ErrorOf("BEGIN:VCARD\nBEGIN:VCARD\n"), "cards.vcf, line 2: BEGIN:VCARD inside the card begun on line 1");
    EXPECT_EQ(ErrorOf(""), "cards.vcf, line 1: no vCard in the file");
}

TEST(VCardWriter, RoundTripKeepsWhatTheCardCarries)
{
    TEgoNetModel model;
    // The first name holds a semicolon, a comma, a backslash and a non-ASCII letter, so reading it
    // back checks the writer's escaping and encoding.
    TOrganizedNode* ann = AddPerson(model, QString::fromUtf8("Ånn;, \\x"), "Lee Smith", "ann@example.org");
    SetPersonValue(*ann, PersonKeys::Sex, "female");
    SetPersonValue(*ann, PersonKeys::BirthdayDay, "9");
    SetPersonValue(*ann, PersonKeys::BirthdayMonth, "December");
    SetPersonValue(*ann, PersonKeys::BirthdayYear, "1971");
    SetPersonValue(*ann, PersonKeys::HomePhone, "030 1");
    SetPersonValue(*ann, PersonKeys::WorkPhone, "040 2");
    SetPersonValue(*ann, PersonKeys::CellPhone, "0170 3");
    SetPersonValue(*ann, PersonKeys::Work, "Acme, Inc.");
    SetPersonValue(*ann, PersonKeys::Categories, "Friends,Chess");
    SetPicture(*ann, Picture());
    // A 200-character last name forces the writer to fold long lines.
    TOrganizedNode* bo = AddPerson(model, "Bo", QString(QChar('x')).repeated(200));
    SetPersonValue(*bo, PersonKeys::BirthdayMonth, "May");

    const QByteArray written = TVCardWriter::Write({ann, bo});
    // Splitting at LF leaves the CR on each line, so the 76-byte limit counts it.
    for (const QByteArray& line : written.split('\n'))
        EXPECT_LE(line.size(), 76) << "unfolded line";
    const auto back = Read(written);
    ASSERT_EQ(back->NodeCount(), 2);
    const TEgoNetNode* a = back->GetNode(0);
    EXPECT_EQ(a->Caption(), ann->Caption());
    for (const QString& key : {PersonKeys::FirstName, PersonKeys::LastName, PersonKeys::Sex, PersonKeys::BirthdayDay,
                               PersonKeys::BirthdayMonth, PersonKeys::BirthdayYear, PersonKeys::EMail, PersonKeys::HomePhone, PersonKeys::WorkPhone,
                               PersonKeys::CellPhone, PersonKeys::Work, PersonKeys::Categories})
        EXPECT_EQ(Field(a, key), Field(ann, key)) << key.toStdString();
    // The picture comes back in another format, so it is converted to RGB32 before comparing
    // pixels.
    EXPECT_EQ(a->Image.convertToFormat(QImage::Format_RGB32), Picture());
    EXPECT_EQ(Field(back->GetNode(1), PersonKeys::LastName), Field(bo, PersonKeys::LastName));
    EXPECT_EQ(Field(back->GetNode(1), PersonKeys::BirthdayMonth), "May");
    // A full date is written without hyphens: 9 December 1971 gives 19711209.
    EXPECT_TRUE(written.contains("BDAY:19711209\r\n"));
    // A birthday with only a month is written in the month-only form --05.
    EXPECT_TRUE(written.contains("BDAY:--05\r\n"));
}

TEST(VCardWriter, BirthdaysInEveryFormTheFieldsAllow)
{
    TEgoNetModel model;
    // Makes a fresh person with the three birthday fields as given and returns BirthdayText for
    // it.
    const auto bday = [&](const QString& day, const QString& month, const QString& year) {
        TOrganizedNode* person = AddPerson(model, "P", QString());
        SetPersonValue(*person, PersonKeys::BirthdayDay, day);
        SetPersonValue(*person, PersonKeys::BirthdayMonth, month);
        SetPersonValue(*person, PersonKeys::BirthdayYear, year);
        return BirthdayText(*person);
    };
    // Without a year, 29 February is accepted and written as --MMDD.
    EXPECT_EQ(bday("29", "February", ""), "--0229");
    // A month given as the number 3 counts as March.
    EXPECT_EQ(bday("1", "3", "1990"), "19900301") << "a month as a number";
    EXPECT_EQ(bday("", "March", "1990"), "1990-03");
    // A day that is none of the month's is left out rather than written as a wrong date.
    EXPECT_EQ(bday("31", "April", "1990"), "1990-04");
    // A day without a month gives no birthday text at all.
    EXPECT_EQ(bday("12", "", "1990"), "");
}

TEST(ContactPersons, ReadWhatStayingInTouchNeedsAndSayWhatCannotBeRead)
{
    TEgoNetModel model;
    TOrganizedNode* ann = AddPerson(model, "Ann", "Lee");
    SetPersonValue(*ann, PersonKeys::BirthdayDay, "29");
    SetPersonValue(*ann, PersonKeys::BirthdayMonth, "february");
    SetPersonValue(*ann, PersonKeys::LastContact, "2027-03-01");
    SetPersonValue(*ann, PersonKeys::KeepInTouch, "every month");
    TOrganizedNode* bo = AddPerson(model, "Bo", QString());
    SetPersonValue(*bo, PersonKeys::BirthdayDay, "31");
    SetPersonValue(*bo, PersonKeys::BirthdayMonth, "June");
    SetPersonValue(*bo, PersonKeys::BirthdayYear, "nineteen");
    SetPersonValue(*bo, PersonKeys::LastContact, "01.03.2027");
    SetPersonValue(*bo, PersonKeys::KeepInTouch, "weekly");
    ann->SetSelected(true);
    bo->SetSelected(true);
    // Grouping Ann and Bo adds a group node, which ContactPersons must leave out.
    ASSERT_NE(model.GroupSelected("Group", TDisplayDefaults()), nullptr);

    const QList<TContactPerson> persons = ContactPersons(model);
    ASSERT_EQ(persons.size(), 2) << "no group";
    const TContactPerson& a = persons[0];
    EXPECT_EQ(a.ID, ann->ID);
    EXPECT_EQ(a.Name, "Ann Lee");
    // A month in lower case is still read; the missing year is held as 0.
    EXPECT_EQ(a.Birthday, (TBirthday{29, 2, 0}));
    EXPECT_EQ(a.LastContact, QDate(2027, 3, 1));
    EXPECT_EQ(a.KeepInTouch, TKeepInTouch::Month);
    EXPECT_TRUE(a.Problems.isEmpty()) << a.Problems.join("; ").toStdString();
    const TContactPerson& b = persons[1];
    // An unknown keep_in_touch value falls back to Never and is listed among the problems.
    EXPECT_EQ(b.KeepInTouch, TKeepInTouch::Never);
    EXPECT_FALSE(b.LastContact.isValid()) << "a kept date is read the same in every locale";
    // Problems come in field order and quote the bad value; day 31 of June is reported as the date
    // --06-31.
    EXPECT_EQ(b.Problems, QStringList({"birthday_year \"nineteen\" is not understood", "the birthday --06-31 is no date",
                                       "last_contact \"01.03.2027\" is not a date (YYYY-MM-DD)",
                                       "keep_in_touch \"weekly\" is none of every 2 weeks, every month, every 3 "
                                       "months, every 6 months, every year, never"}));
}
