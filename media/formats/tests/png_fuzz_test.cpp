// Fuzz: later

