/*
 * Holds the fixed texts of the information screens: the terms of service in Mongolian and English,
 * the about-us pages in both languages, and the onboarding slides. Each function builds its list
 * once, in a function-local static, and returns a reference to it. Callers therefore share one
 * list that lives until the program ends and is never rebuilt. The language versions are separate
 * lists with their own counts and order, not translations paired by index. Changing any wording
 * means editing the literals here.
 */
#include "models/textSection.h"

// Eleven sections, each built from a first and a second string. The first two sections set only
// the second string and so form an opening. Three later sections, the fifth, tenth and eleventh,
// set only the first string and carry their whole text there.
const QList<TermAndCondition>& termMn()
{
    // A function-local static is initialised once, on the first call. C++ makes that
    // initialisation thread-safe, so concurrent first calls still build a single list.
    static const QList<TermAndCondition> sections {
        { QString(),
            QStringLiteral("Энэхүү үйлчилгээний нөхцөл нь \"Келваро\" аппликейшнийг (цаашид \"Апп\" гэх) ашиглахтай холбоотой харилцааг "
                           "зохицуулна. Аппыг \"Келваро Групп\" ХХК (цаашид \"Компани\" гэх) эрхлэн ажиллуулдаг бөгөөд энэхүү нөхцөл нь "
                           "хэрэглэгч болон Компанийн хоорондын харилцааг зохицуулна.") },
        { QString(), QStringLiteral("Хэрэглэгч Аппаар дамжуулан захиалга хийхээсээ өмнө энэхүү нөхцөлийг бүрэн уншиж, хүлээн зөвшөөрсөн байна.") },
        { QStringLiteral("1. Захиалга"),
            QStringLiteral("Ресторанд суух бол \"ШИРЭЭНД ҮЙЛЧЛҮҮЛЭХ\" хэсгийг сонгон ширээн дээрх QR кодыг уншуулж захиалгаа өгнө. Хоолоо "
                           "авч явах бол \"АВЧ ЯВАХ\" хэсгийг сонгон салбараа сонгож захиална. Захиалга өгөхөөс өмнө салбараа анхааралтай "
                           "сонгоно уу: өөр салбарт өгсөн захиалгыг шилжүүлэх боломжгүй.") },
        { QStringLiteral("2. Төлбөр"),
            QStringLiteral("Төлбөрийг интернэт банк, QPay, SocialPay, дотоодын банкны карт, бусад хөнгөлөлтийн эрх болон хэтэвчээр төлж "
                           "болно. Картаа Тохиргоо цэсний \"Төлбөрийн карт\" хэсэгт бүртгүүлнэ. Апп картын мэдээллийг хадгалдаггүй; картаар "
                           "хийсэн төлбөрийг QPay үйлчилгээ үзүүлэгч гүйцэтгэнэ.") },
        { QStringLiteral("3. Хариуцлага"),
            QStringLiteral("Талууд энэхүү нөхцөлийн хэрэгжилтэд хамтран хяналт тавина. Компани хэрэглэгчийн мэдээллийн нууцыг хадгална. "
                           "Хэрэглэгч нэвтрэх нэр, нууц үгээ бусдад задруулахгүй байх ба өөрийн оруулсан мэдээллийн үнэн зөвийг хариуцна.") },
        { QStringLiteral("4. Шинэчлэлт, өөрчлөлт"), QStringLiteral("Компани Аппад өөрчлөлт оруулах, шинэчлэх эрхтэй.") },
        { QStringLiteral("5. Системд ашиглагдаж байгаа барааны тэмдэг, лого, шийдэл нь компаны оюуны өмч бөгөөд харгалзах хуулиар хамгаалагдсан."),
            QString() },
        { QStringLiteral("6. Мэдээллийн ашиглалт ба хэрэглээ"),
            QStringLiteral("Цуглуулсан мэдээллийг дараах зорилгоор ашиглана: үйлчилгээг үзүүлэх, хадгалах; үйлчилгээний өөрчлөлтийг мэдэгдэх; "
                           "харилцан үйлдэлтэй боломжуудад оролцуулах; хэрэглэгчид туслалцаа үзүүлэх; үйлчилгээг сайжруулах шинжилгээ хийх; "
                           "үйлчилгээний хэрэглээг хянах; техникийн алдааг илрүүлэх.") },
        { QStringLiteral("7. Өгөгдлийг устгах"),
            QStringLiteral("Хэрэглэгчийн хүсэлтээр хувийн мэдээллийг устгана. Хүсэлтийг Компанийн холбоо барих цахим шуудан эсвэл утсаар гаргана.") },
        { QStringLiteral("Мэдээллээ устгуулах хүсэлтээ info@kelvaro.example цахим шуудангаар илгээнэ үү."), QString() },
        { QStringLiteral("Төлбөртэй холбоотой асуулт болон бусад хүсэлтээ оффисын 7700-0100, нягтлан бодогчийн 7700-0101 утас, "
                         "info@kelvaro.example цахим шуудангаар илгээнэ үү."),
            QString() },
    };
    // The reference stays valid for the whole run because the list is static.
    return sections;
}

// Nine sections, built the same way. The numbering is written into the first strings themselves,
// so inserting a section means renumbering the texts by hand. The count differs from the Mongolian
// list, and the intellectual-property note comes last here but fifth there. An index into one list
// therefore does not address the same section in the other.
const QList<TermAndCondition>& termEn()
{
    static const QList<TermAndCondition> sections {
        { QString(),
            QStringLiteral("These terms govern the use of the Kelvaro application (the \"App\"), run by Kelvaro Group LLC (the \"Company\"), and "
                           "the relation between the Company and its client. The client accepts them before ordering through the App.") },
        { QStringLiteral("1.\tOrder"),
            QStringLiteral("The App takes orders in three ways: at the restaurant, by scanning the table's QR code; delivery to an exact "
                           "address; and pre-ordering for pick-up at a chosen branch.") },
        { QStringLiteral("2.\tPayment "),
            QStringLiteral("Orders are paid with local bank cards, which are entered under Payment cards in the settings. The client "
                           "confirms each payment with the card's internet PIN code.") },
        { QStringLiteral("3.\tObligation"),
            QStringLiteral("Both sides oversee these terms together. The Company keeps the client's data private. The client keeps the "
                           "login name and password secret and answers for the accuracy of the data entered.") },
        { QStringLiteral("4.\tUpdates and Modification"), QStringLiteral("The Company may change and update the App.") },
        { QStringLiteral("5. Use of Data"),
            QStringLiteral("Collected data is used to provide and keep the service, to announce changes to it, to let the client take "
                           "part in interactive features, for customer support, for analysis that improves the service, to monitor its "
                           "use, and to find technical faults.") },
        { QStringLiteral("6. Deletion Of Data"),
            QStringLiteral("Personal data is deleted at the client's request, made through the Company's e-mail or contact centre, within "
                           "one business day.") },
        { QStringLiteral("To have your data deleted, write to info@kelvaro.example."), QString() },
        { QStringLiteral("Product signs, logos, and solutions are intellectual property of the company and are protected by applicable laws"),
            QString() },
    };
    return sections;
}

// Five sections, each with both strings set.
const QList<AboutUs>& aboutUsMn()
{
    static const QList<AboutUs> sections {
        { QStringLiteral("Нэрний учир"),
            QStringLiteral("\"Келваро\" гэдэг нэр нь гал голомт, дулаан уур амьсгалыг илэрхийлнэ. Лого дээрх тогоо нь гэр бүлээрээ нэг "
                           "ширээнд хооллох уламжлалыг бэлгэддэг.") },
        { QStringLiteral("Бидний түүх"),
            QStringLiteral("Келваро нь хоёр үүсгэн байгуулагчийн санаачилгаар жижиг гэр бүлийн ресторан хэлбэрээр эхэлсэн. 2022 онд "
                           "Улаанбаатар хотод зургаан салбар, 300 гаруй ажилтантай сүлжээ болон өргөжсөн.") },
        { QStringLiteral("Бидний зорилго"),
            QStringLiteral("Алсын хараа: хот бүрт хамгийн дотно ресторан байх. Эрхэм зорилго: шинэхэн хоолыг хурдан, тав тухтай хүргэх. "
                           "Үнэт зүйл: шинэхэн байдал, найрсаг үйлчилгээ, шинийг эрэлхийлэх.") },
        { QStringLiteral("Салбарууд"),
            QStringLiteral("Төв салбар — Сүхбаатар дүүрэг, Жишээ гудамж 1 (Central branch — Sukhbaatar district, Example street 1)\n"
                           "Баруун салбар — Баянгол дүүрэг, Туршилт өргөн чөлөө 12 (West branch — Bayangol district, Test avenue 12)") },
        { QStringLiteral("Хаяг"),
            QStringLiteral("Келваро Групп ХХК, Сүхбаатар дүүрэг, Жишээ гудамж 1, Улаанбаатар. Утас: 7700-0100. Цахим шуудан: "
                           "info@kelvaro.example") },
    };
    return sections;
}

// Five sections as well, but the middle three cover different topics from the Mongolian list, so
// the two cannot be paired by position.
const QList<AboutUs>& aboutUsEn()
{
    static const QList<AboutUs> sections {
        { QStringLiteral("1. Meaning of Name"),
            QStringLiteral("The name Kelvaro stands for the hearth and its warmth. The pot in the logo stands for the family meal shared at "
                           "one table.") },
        { QStringLiteral("2.\tConcept"),
            QStringLiteral("Kelvaro serves the modern guest: spacious rooms with large tables, dishes cooked in front of the guest, and "
                           "ordering and payment solutions of its own.") },
        { QStringLiteral("3.\tMenu"),
            QStringLiteral("Fresh ingredients are prepared every morning. Our noodles are made in-house every day and used within 12 hours, "
                           "so each dish cooks in a few minutes.") },
        { QStringLiteral("4.\tOur history"),
            QStringLiteral("Two friends opened a small family restaurant and grew it, dish by dish, into a chain loved across the city.") },
        { QStringLiteral("Address"), QStringLiteral("Kelvaro Group LLC, Example street 1, Sukhbaatar district, Ulaanbaatar 14200, Mongolia") },
    };
    return sections;
}

// Four slides, each with two texts and an image path. The paths start with ":/" and so name files
// in the Qt resource system. Those files must be compiled into the program for the images to load.
const QList<OnBoardItem>& onBoardItems()
{
    static const QList<OnBoardItem> items {
        { QStringLiteral("Рестораны цэс"), QStringLiteral("Хоол захиалахдаа рестораны ширээн дээрх QR кодыг уншуулна уу."),
            QStringLiteral(":/assets/images/login_cover.svg") },
        { QStringLiteral("Хүргэлт"), QStringLiteral("Гэртээ болон оффисдоо хоолоо захиалан хүргүүлж аваарай."),
            QStringLiteral(":/assets/images/delivery.svg") },
        { QStringLiteral("Урьдчилан захиалах"), QStringLiteral("Өөрт ойр байрлах салбараа сонгон захиалгаа урьдчилан өгөөрэй"),
            QStringLiteral(":/assets/images/pre_order.svg") },
        { QStringLiteral("Төлбөр"), QStringLiteral("Төлбөрийн хамгийн энгийн шийдэл буюу бүх банкны карт холбон төлбөр төлөх боломжтой"),
            QStringLiteral(":/assets/images/mobile_pay.svg") },
    };
    // Like the other functions here, this returns a reference to the one static list.
    return items;
}
