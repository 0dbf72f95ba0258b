// The official SignalR client against the fake hub. Prints one line per
// event on stdout and takes "start" and "stop" on stdin.
// Usage: node peer.js <hub URL>
'use strict';

const signalR = require('@microsoft/signalr');
const readline = require('readline');

const url = process.argv[2];
const say = (line) => process.stdout.write(line + '\n');

const connection = new signalR.HubConnectionBuilder()
    .withUrl(url)
    .withAutomaticReconnect([0, 100, 100])
    .configureLogging(signalR.LogLevel.None)
    .build();
connection.keepAliveIntervalInMilliseconds = 200;
connection.serverTimeoutInMilliseconds = 1000;

connection.on('OnPaymentChanged', (...args) => say('pushed ' + JSON.stringify(args)));
connection.onreconnecting(() => say('reconnecting'));
connection.onreconnected((id) => say('reconnected ' + id));
connection.onclose((error) => say('closed ' + (error ? error.message : '')));

async function start() {
    await connection.start();
    say('connected ' + connection.connectionId);
    say('echo ' + (await connection.invoke('Echo', 'привет')));
    await connection.invoke('JoinPayment', 'sale-1');
    say('joined');
}

async function run(command) {
    try {
        if (command === 'start')
            await start();
        else if (command === 'stop') {
            await connection.stop();
            say('stopped');
            process.exit(0);
        }
    } catch (error) {
        say('failed ' + error.message);
    }
}

readline.createInterface({ input: process.stdin }).on('line', (line) => run(line.trim()));
run('start');
