#include <QApplication>
#include <gmock/gmock.h>

// Every test program runs headless with a real application object, so widgets, images and
// timers behave as they do in Tuckbay.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The programs the tests start speak English whatever the machine's locale: the tests read their words.
    if (!qEnvironmentVariableIsSet("TUCKBAY_LOCALE"))
        qputenv("TUCKBAY_LOCALE", "en");
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
