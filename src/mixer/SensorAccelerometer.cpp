/*
 * Delivers accelerometer readings as samples in g to one handler. The constructor looks for a real
 * back end and connects to it; if either step fails, sensor_ stays null and start and stop leave
 * the hardware alone. Readings flow from the sensor's signal to the handler between start and
 * stop.
 */
#include "mixer/SensorAccelerometer.h"

#include "platform/foundation/Log.h"

#include <QAccelerometer>
#include <QObject>

#include <cmath>

namespace {
constexpr QLatin1String kSimulatedBackendPrefix{"dummy"};

// The first back end that reads a real device.
QByteArray deviceBackend()
{
    for (const QByteArray& identifier : QSensor::sensorsForType(QAccelerometer::sensorType)) {
        if (!identifier.startsWith(kSimulatedBackendPrefix.data()))
            return identifier;
    }
    return {};
}

void logMissingOnce()
{
    static bool logged = false;
    if (!logged)
        Log::info("No accelerometer: tilt steering is off");
    logged = true;
}
} // namespace

SensorAccelerometer::SensorAccelerometer()
{
    const QByteArray backend = deviceBackend();
    if (backend.isEmpty()) {
        logMissingOnce();
        return;
    }
    sensor_ = std::make_unique<QAccelerometer>();
    sensor_->setIdentifier(backend);
    sensor_->setAccelerationMode(QAccelerometer::Combined);
    if (!sensor_->connectToBackend()) {
        sensor_.reset();
        logMissingOnce();
        return;
    }
    // The sensor is also the connection's context, so the connection ends with it.
    QObject::connect(sensor_.get(), &QSensor::readingChanged, sensor_.get(), [this] {
        const QAccelerometerReading* reading = sensor_->reading();
        if (reading && handler_)
            handler_(sampleFromReading(reading->x(), reading->y(), reading->z()));
    });
}

SensorAccelerometer::~SensorAccelerometer() = default;

void SensorAccelerometer::start(double intervalSeconds, SampleHandler handler)
{
    if (!sensor_)
        return;
    handler_ = std::move(handler);
    // The interval must be above zero: 0.1 seconds gives a rate of 10 per second.
    sensor_->setDataRate(int(std::lround(1.0 / intervalSeconds)));
    sensor_->start();
}

void SensorAccelerometer::stop()
{
    handler_ = nullptr;
    if (sensor_)
        sensor_->stop();
}

AccelerometerSteering::Sample SensorAccelerometer::sampleFromReading(double x, double y, double z)
{
    // Signs are turned round: a z reading of 9.80665 becomes -1.
    return {-x / kStandardGravity, -y / kStandardGravity, -z / kStandardGravity};
}
