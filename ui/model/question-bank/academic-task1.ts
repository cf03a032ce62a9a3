import type { Figure } from '../figure-data';
import type { TopicId } from './topics';

/** An Academic Task 1 question written with its figure; the figure's kind is the question's kind. */
export interface FigureEntry {
  topic: TopicId;
  prompt: string;
  figure: Figure;
}

const SUMMARISE = 'Summarise the information by selecting and reporting the main features, and make comparisons where relevant.';
const SUMMARISE_PROCESS = 'Summarise the information by selecting and reporting the main features.';

// Numbers are invented but kept plausible: shares add up to 100, totals to their parts, trends move gradually.
export const ACADEMIC_TASK1: readonly FigureEntry[] = [
  // Line graphs
  {
    topic: 'transport',
    prompt: `The line graph shows the number of passengers carried each year by the metro, buses and trams in one city between 2004 and 2024. ${SUMMARISE}`,
    figure: {
      kind: 'line',
      title: 'Passengers on public transport in one city, 2004–2024',
      xTitle: 'Year',
      yTitle: 'Passengers per year',
      unit: 'millions',
      categories: ['2004', '2008', '2012', '2016', '2020', '2024'],
      series: [
        { name: 'Metro', values: [62, 70, 81, 95, 74, 112] },
        { name: 'Buses', values: [140, 131, 118, 104, 80, 86] },
        { name: 'Trams', values: [21, 18, 14, 9, 4, 2] },
      ],
    },
  },
  {
    topic: 'energy',
    prompt: `The line graph shows the share of electricity generated from renewable sources in three countries from 1995 to 2020. ${SUMMARISE}`,
    figure: {
      kind: 'line',
      title: 'Electricity from renewable sources in three countries, 1995–2020',
      xTitle: 'Year',
      yTitle: 'Share of all electricity',
      unit: '%',
      categories: ['1995', '2000', '2005', '2010', '2015', '2020'],
      series: [
        { name: 'Germany', values: [5, 7, 10, 17, 30, 44] },
        { name: 'Spain', values: [15, 16, 18, 33, 35, 44] },
        { name: 'Uzbekistan', values: [12, 11, 10, 11, 9, 8] },
      ],
    },
  },
  {
    topic: 'work',
    prompt: `The line graph shows the average number of hours worked each week by full-time employees in three sectors of one country between 1990 and 2020. ${SUMMARISE}`,
    figure: {
      kind: 'line',
      title: 'Average weekly working hours in three sectors, 1990–2020',
      xTitle: 'Year',
      yTitle: 'Hours worked per week',
      unit: 'hours',
      categories: ['1990', '1995', '2000', '2005', '2010', '2015', '2020'],
      series: [
        { name: 'Agriculture', values: [52, 51, 50, 49, 47, 46, 45] },
        { name: 'Manufacturing', values: [44, 44, 43, 42, 41, 40, 40] },
        { name: 'Services', values: [40, 41, 42, 42, 42, 41, 39] },
      ],
    },
  },
  {
    topic: 'technology',
    prompt: `The line graph shows the percentage of adults in one country who used a smartphone, a laptop or a tablet between 2010 and 2022. ${SUMMARISE}`,
    figure: {
      kind: 'line',
      title: 'Adults using three kinds of device in one country, 2010–2022',
      xTitle: 'Year',
      yTitle: 'Adults using the device',
      unit: '%',
      categories: ['2010', '2012', '2014', '2016', '2018', '2020', '2022'],
      series: [
        { name: 'Smartphone', values: [12, 28, 47, 63, 76, 85, 91] },
        { name: 'Laptop', values: [30, 36, 41, 44, 46, 50, 49] },
        { name: 'Tablet', values: [2, 9, 18, 22, 21, 20, 18] },
      ],
    },
  },
  {
    topic: 'health',
    prompt: `The line graph shows average life expectancy at birth in Japan, Brazil and Nigeria from 1970 to 2020. ${SUMMARISE}`,
    figure: {
      kind: 'line',
      title: 'Life expectancy at birth in three countries, 1970–2020',
      xTitle: 'Year',
      yTitle: 'Life expectancy',
      unit: 'years',
      categories: ['1970', '1980', '1990', '2000', '2010', '2020'],
      series: [
        { name: 'Japan', values: [72, 76, 79, 81, 83, 85] },
        { name: 'Brazil', values: [59, 63, 66, 70, 73, 76] },
        { name: 'Nigeria', values: [41, 45, 46, 47, 51, 53] },
      ],
    },
  },
  {
    topic: 'environment',
    prompt: `The line graph shows the average rainfall in each month of the year in Tashkent and London. ${SUMMARISE}`,
    figure: {
      kind: 'line',
      title: 'Average monthly rainfall in Tashkent and London',
      xTitle: 'Month',
      yTitle: 'Rainfall',
      unit: 'mm',
      categories: ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'],
      series: [
        { name: 'Tashkent', values: [55, 47, 72, 64, 32, 7, 4, 2, 5, 23, 44, 53] },
        { name: 'London', values: [55, 41, 42, 44, 49, 45, 45, 50, 49, 69, 59, 55] },
      ],
    },
  },

  // Bar charts
  {
    topic: 'education',
    prompt: `The bar chart shows the percentage of university students who were women in four subjects in 2000 and 2020. ${SUMMARISE}`,
    figure: {
      kind: 'bar',
      title: 'Women among university students in four subjects, 2000 and 2020',
      xTitle: 'Subject',
      yTitle: 'Students who were women',
      unit: '%',
      categories: ['Medicine', 'Engineering', 'Law', 'Computing'],
      series: [
        { name: '2000', values: [48, 18, 45, 22] },
        { name: '2020', values: [61, 27, 58, 25] },
      ],
    },
  },
  {
    topic: 'sport',
    prompt: `The bar chart shows how many minutes a week men and women of different ages in one country spent on sport and exercise. ${SUMMARISE}`,
    figure: {
      kind: 'bar',
      title: 'Weekly time spent on sport and exercise, by age and sex',
      xTitle: 'Age group',
      yTitle: 'Time per week',
      unit: 'minutes',
      categories: ['16–24', '25–34', '35–49', '50–64', '65+'],
      series: [
        { name: 'Men', values: [312, 246, 198, 168, 126] },
        { name: 'Women', values: [234, 192, 174, 162, 120] },
      ],
    },
  },
  {
    topic: 'food',
    prompt: `The bar chart shows the average amount a household in one country spent each month on four kinds of food in 2005, 2015 and 2025. ${SUMMARISE}`,
    figure: {
      kind: 'bar',
      title: 'Monthly household spending on four kinds of food, 2005–2025',
      xTitle: 'Kind of food',
      yTitle: 'Spending per month',
      unit: 'US dollars',
      categories: ['Bread and grains', 'Meat', 'Fruit and vegetables', 'Dairy'],
      series: [
        { name: '2005', values: [18, 30, 15, 12] },
        { name: '2015', values: [21, 36, 22, 14] },
        { name: '2025', values: [23, 41, 29, 15] },
      ],
    },
  },
  {
    topic: 'travel',
    prompt: `The bar chart shows the number of international visitors to four countries in 2019 and 2023. ${SUMMARISE}`,
    figure: {
      kind: 'bar',
      title: 'International visitors to four countries, 2019 and 2023',
      xTitle: 'Country',
      yTitle: 'Visitors',
      unit: 'thousands',
      categories: ['Uzbekistan', 'Kazakhstan', 'Georgia', 'Azerbaijan'],
      series: [
        { name: '2019', values: [6700, 8500, 9400, 3200] },
        { name: '2023', values: [6600, 9200, 7100, 2600] },
      ],
    },
  },
  {
    topic: 'shopping',
    prompt: `The bar chart shows the share of purchases made online in five categories of goods in one country in 2015 and 2024. ${SUMMARISE}`,
    figure: {
      kind: 'bar',
      title: 'Purchases made online in five categories, 2015 and 2024',
      xTitle: 'Category',
      yTitle: 'Purchases made online',
      unit: '%',
      categories: ['Books', 'Clothes', 'Electronics', 'Groceries', 'Furniture'],
      series: [
        { name: '2015', values: [24, 11, 19, 2, 5] },
        { name: '2024', values: [51, 34, 47, 12, 19] },
      ],
    },
  },

  // Pie charts
  {
    topic: 'energy',
    prompt: `The pie charts show the sources of electricity in one country in 2000 and 2020. ${SUMMARISE}`,
    figure: {
      kind: 'pie',
      title: 'Sources of electricity in one country, 2000 and 2020',
      pies: [
        { label: '2000', slices: [{ name: 'Gas', value: 55 }, { name: 'Coal', value: 25 }, { name: 'Hydro', value: 15 }, { name: 'Solar and wind', value: 1 }, { name: 'Nuclear', value: 4 }] },
        { label: '2020', slices: [{ name: 'Gas', value: 48 }, { name: 'Coal', value: 15 }, { name: 'Hydro', value: 17 }, { name: 'Solar and wind', value: 12 }, { name: 'Nuclear', value: 8 }] },
      ],
    },
  },
  {
    topic: 'family',
    prompt: `The pie charts show the types of household in one city in 1990 and 2020. ${SUMMARISE}`,
    figure: {
      kind: 'pie',
      title: 'Types of household in one city, 1990 and 2020',
      pies: [
        { label: '1990', slices: [{ name: 'Couple with children', value: 42 }, { name: 'Couple without children', value: 24 }, { name: 'One person', value: 14 }, { name: 'Single parent', value: 9 }, { name: 'Other', value: 11 }] },
        { label: '2020', slices: [{ name: 'Couple with children', value: 28 }, { name: 'Couple without children', value: 27 }, { name: 'One person', value: 26 }, { name: 'Single parent', value: 11 }, { name: 'Other', value: 8 }] },
      ],
    },
  },
  {
    topic: 'money',
    prompt: `The pie charts show how first-year and final-year students at one university spend their monthly budget. ${SUMMARISE}`,
    figure: {
      kind: 'pie',
      title: 'How students spend their monthly budget, by year of study',
      pies: [
        { label: 'First year', slices: [{ name: 'Rent', value: 38 }, { name: 'Food', value: 24 }, { name: 'Transport', value: 10 }, { name: 'Books and study', value: 12 }, { name: 'Leisure', value: 16 }] },
        { label: 'Final year', slices: [{ name: 'Rent', value: 35 }, { name: 'Food', value: 22 }, { name: 'Transport', value: 8 }, { name: 'Books and study', value: 9 }, { name: 'Leisure', value: 26 }] },
      ],
    },
  },
  {
    topic: 'environment',
    prompt: `The pie charts show what happened to household waste in one city in 2005 and 2025. ${SUMMARISE}`,
    figure: {
      kind: 'pie',
      title: 'What happened to household waste in one city, 2005 and 2025',
      pies: [
        { label: '2005', slices: [{ name: 'Landfill', value: 72 }, { name: 'Recycled', value: 12 }, { name: 'Composted', value: 4 }, { name: 'Burned for energy', value: 12 }] },
        { label: '2025', slices: [{ name: 'Landfill', value: 31 }, { name: 'Recycled', value: 38 }, { name: 'Composted', value: 14 }, { name: 'Burned for energy', value: 17 }] },
      ],
    },
  },
  {
    topic: 'media',
    prompt: `The pie charts show the main source of news for adults aged 18 to 34 and for adults aged 55 and over in one country. ${SUMMARISE}`,
    figure: {
      kind: 'pie',
      title: 'Main source of news, by age group',
      pies: [
        { label: 'Aged 18–34', slices: [{ name: 'Television', value: 14 }, { name: 'Websites and apps', value: 31 }, { name: 'Social media', value: 45 }, { name: 'Newspapers', value: 3 }, { name: 'Radio', value: 7 }] },
        { label: 'Aged 55+', slices: [{ name: 'Television', value: 52 }, { name: 'Websites and apps', value: 16 }, { name: 'Social media', value: 8 }, { name: 'Newspapers', value: 15 }, { name: 'Radio', value: 9 }] },
      ],
    },
  },
  {
    topic: 'transport',
    prompt: `The pie charts show how employees in one city travelled to work in 2010, 2017 and 2024. ${SUMMARISE}`,
    figure: {
      kind: 'pie',
      title: 'How employees travelled to work in one city, 2010–2024',
      pies: [
        { label: '2010', slices: [{ name: 'Car', value: 46 }, { name: 'Bus', value: 28 }, { name: 'Metro', value: 12 }, { name: 'Bicycle', value: 4 }, { name: 'On foot', value: 10 }] },
        { label: '2017', slices: [{ name: 'Car', value: 41 }, { name: 'Bus', value: 26 }, { name: 'Metro', value: 17 }, { name: 'Bicycle', value: 6 }, { name: 'On foot', value: 10 }] },
        { label: '2024', slices: [{ name: 'Car', value: 35 }, { name: 'Bus', value: 24 }, { name: 'Metro', value: 22 }, { name: 'Bicycle', value: 9 }, { name: 'On foot', value: 10 }] },
      ],
    },
  },

  // Tables
  {
    topic: 'education',
    prompt: `The table shows the number of university students in one country by field of study in 2010 and 2020. ${SUMMARISE}`,
    figure: {
      kind: 'table',
      title: 'University students by field of study, 2010 and 2020',
      unit: 'thousands',
      rowTitle: 'Field of study',
      columns: ['2010', '2020'],
      rows: [
        { name: 'Science', values: [42, 55] },
        { name: 'Business', values: [61, 74] },
        { name: 'Humanities', values: [38, 31] },
        { name: 'Medicine', values: [19, 27] },
        { name: 'Total', values: [160, 187] },
      ],
      totalRow: true,
    },
  },
  {
    topic: 'food',
    prompt: `The table shows how much water is needed to produce one kilogram of six kinds of food. ${SUMMARISE}`,
    figure: {
      kind: 'table',
      title: 'Water needed to produce one kilogram of six foods',
      unit: 'litres',
      rowTitle: 'Food',
      columns: ['Water per kilogram'],
      rows: [
        { name: 'Beef', values: [15400] },
        { name: 'Chicken', values: [4300] },
        { name: 'Rice', values: [2500] },
        { name: 'Bread', values: [1600] },
        { name: 'Apples', values: [820] },
        { name: 'Tomatoes', values: [210] },
      ],
    },
  },
  {
    topic: 'cities',
    prompt: `The table shows the population of four Central Asian capital cities in 1950, 1990 and 2025. ${SUMMARISE}`,
    figure: {
      kind: 'table',
      title: 'Population of four Central Asian cities, 1950–2025',
      unit: 'millions',
      rowTitle: 'City',
      columns: ['1950', '1990', '2025'],
      rows: [
        { name: 'Tashkent', values: [0.8, 2.1, 3.1] },
        { name: 'Almaty', values: [0.3, 1.1, 2.3] },
        { name: 'Bishkek', values: [0.1, 0.6, 1.2] },
        { name: 'Dushanbe', values: [0.1, 0.6, 1.0] },
      ],
    },
  },
  {
    topic: 'work',
    prompt: `The table shows the percentage of workers employed in agriculture, industry and services in India, Germany and Uzbekistan. ${SUMMARISE}`,
    figure: {
      kind: 'table',
      title: 'Workers by sector in three countries',
      unit: '%',
      rowTitle: 'Sector',
      columns: ['India', 'Germany', 'Uzbekistan'],
      rows: [
        { name: 'Agriculture', values: [43, 1, 24] },
        { name: 'Industry', values: [25, 27, 26] },
        { name: 'Services', values: [32, 72, 50] },
        { name: 'Total', values: [100, 100, 100] },
      ],
      totalRow: true,
    },
  },
  {
    topic: 'technology',
    prompt: `The table shows how many minutes a day teenagers in one country spent online for four purposes in 2016 and 2024. ${SUMMARISE}`,
    figure: {
      kind: 'table',
      title: 'Daily time teenagers spent online, by purpose, 2016 and 2024',
      unit: 'minutes per day',
      rowTitle: 'Purpose',
      columns: ['2016', '2024'],
      rows: [
        { name: 'Watching videos', values: [48, 96] },
        { name: 'Social media', values: [55, 88] },
        { name: 'Games', values: [40, 52] },
        { name: 'Study', values: [22, 41] },
        { name: 'Total', values: [165, 277] },
      ],
      totalRow: true,
    },
  },

  // Processes
  {
    topic: 'environment',
    prompt: `The diagram shows how glass bottles are recycled. ${SUMMARISE_PROCESS}`,
    figure: {
      kind: 'process',
      title: 'How glass bottles are recycled',
      shape: 'cycle',
      stages: [
        { label: 'Collection' },
        { label: 'Sorting', note: 'by colour' },
        { label: 'Cleaning' },
        { label: 'Crushing' },
        { label: 'Melting', note: 'about 1500°C' },
        { label: 'Moulding' },
        { label: 'Filling and sale' },
      ],
    },
  },
  {
    topic: 'shopping',
    prompt: `The diagram shows the stages by which raw cotton becomes a T-shirt. ${SUMMARISE_PROCESS}`,
    figure: {
      kind: 'process',
      title: 'From raw cotton to a T-shirt',
      shape: 'line',
      stages: [
        { label: 'Harvesting' },
        { label: 'Ginning', note: 'seeds removed' },
        { label: 'Spinning', note: 'into yarn' },
        { label: 'Knitting' },
        { label: 'Dyeing' },
        { label: 'Cutting and sewing' },
        { label: 'Packing' },
      ],
    },
  },
  {
    topic: 'food',
    prompt: `The diagram shows how honey is taken from the hive and put into jars. ${SUMMARISE_PROCESS}`,
    figure: {
      kind: 'process',
      title: 'How honey goes from the hive to the jar',
      shape: 'line',
      stages: [
        { label: 'Removing frames' },
        { label: 'Uncapping', note: 'wax cut off' },
        { label: 'Spinning', note: 'in an extractor' },
        { label: 'Filtering' },
        { label: 'Settling', note: '2–3 days' },
        { label: 'Bottling' },
      ],
    },
  },
  {
    topic: 'food',
    prompt: `The diagram shows how bread is made in a commercial bakery. ${SUMMARISE_PROCESS}`,
    figure: {
      kind: 'process',
      title: 'How bread is made in a bakery',
      shape: 'line',
      stages: [
        { label: 'Mixing' },
        { label: 'Kneading', note: '10 minutes' },
        { label: 'Rising', note: '1–2 hours' },
        { label: 'Shaping' },
        { label: 'Baking', note: '220°C, 25 minutes' },
        { label: 'Cooling' },
        { label: 'Slicing and packing' },
      ],
    },
  },
  {
    topic: 'energy',
    prompt: `The diagram shows how a solar water heater on the roof of a house works. ${SUMMARISE_PROCESS}`,
    figure: {
      kind: 'process',
      title: 'How a solar water heater works',
      shape: 'cycle',
      stages: [
        { label: 'Cold water enters panel' },
        { label: 'Sun heats the water' },
        { label: 'Hot water rises to tank' },
        { label: 'Tap draws hot water' },
        { label: 'Cold water returns', note: 'from the tank base' },
      ],
    },
  },

  // Maps
  {
    topic: 'cities',
    prompt: `The maps show the village of Kumtepa in 1990 and today. ${SUMMARISE}`,
    figure: {
      kind: 'map',
      title: 'The village of Kumtepa in 1990 and today',
      plans: [
        {
          label: '1990',
          features: [
            { name: 'Main Road', type: 'road', x: 0, y: 45, w: 100, h: 8 },
            { name: 'Farm Lane', type: 'road', x: 45, y: 0, w: 8, h: 45 },
            { name: 'Fields', type: 'green', x: 4, y: 4, w: 37, h: 37 },
            { name: 'Orchard', type: 'green', x: 57, y: 4, w: 39, h: 37 },
            { name: 'School', type: 'building', x: 4, y: 57, w: 20, h: 20 },
            { name: 'Pond', type: 'water', x: 28, y: 60, w: 13, h: 13 },
            { name: 'Houses', type: 'building', x: 57, y: 57, w: 39, h: 39 },
          ],
        },
        {
          label: 'Today',
          features: [
            { name: 'Main Road', type: 'road', x: 0, y: 45, w: 100, h: 8 },
            { name: 'Farm Lane', type: 'road', x: 45, y: 0, w: 8, h: 45 },
            { name: 'Housing estate', type: 'building', x: 4, y: 4, w: 37, h: 37 },
            { name: 'Orchard', type: 'green', x: 57, y: 4, w: 39, h: 18 },
            { name: 'Car park', type: 'square', x: 57, y: 25, w: 39, h: 16 },
            { name: 'School', type: 'building', x: 4, y: 57, w: 37, h: 16 },
            { name: 'Sports ground', type: 'green', x: 4, y: 77, w: 37, h: 19 },
            { name: 'Houses', type: 'building', x: 57, y: 57, w: 39, h: 39 },
          ],
        },
      ],
    },
  },
  {
    topic: 'education',
    prompt: `The maps show a university campus in 2000 and today. ${SUMMARISE}`,
    figure: {
      kind: 'map',
      title: 'A university campus in 2000 and today',
      plans: [
        {
          label: '2000',
          features: [
            { name: 'Campus Road', type: 'road', x: 0, y: 45, w: 100, h: 8 },
            { name: 'Library', type: 'building', x: 4, y: 4, w: 37, h: 37 },
            { name: 'Main building', type: 'building', x: 57, y: 4, w: 39, h: 37 },
            { name: 'Car park', type: 'square', x: 4, y: 57, w: 37, h: 39 },
            { name: 'Playing field', type: 'green', x: 57, y: 57, w: 39, h: 39 },
          ],
        },
        {
          label: 'Today',
          features: [
            { name: 'Campus Road', type: 'road', x: 0, y: 45, w: 100, h: 8 },
            { name: 'Library', type: 'building', x: 4, y: 4, w: 37, h: 22 },
            { name: 'Café', type: 'building', x: 4, y: 30, w: 37, h: 11 },
            { name: 'Main building', type: 'building', x: 57, y: 4, w: 39, h: 37 },
            { name: 'Science centre', type: 'building', x: 4, y: 57, w: 37, h: 24 },
            { name: 'Bicycle park', type: 'square', x: 4, y: 85, w: 37, h: 11 },
            { name: 'Playing field', type: 'green', x: 57, y: 57, w: 39, h: 18 },
            { name: 'Student housing', type: 'building', x: 57, y: 79, w: 39, h: 17 },
          ],
        },
      ],
    },
  },
  {
    topic: 'travel',
    prompt: `The maps show a stretch of coast in 1980 and today, after it was developed for tourism. ${SUMMARISE}`,
    figure: {
      kind: 'map',
      title: 'A stretch of coast in 1980 and today',
      plans: [
        {
          label: '1980',
          features: [
            { name: 'Sea', type: 'water', x: 0, y: 80, w: 100, h: 20 },
            { name: 'Coast Road', type: 'road', x: 0, y: 70, w: 100, h: 8 },
            { name: 'Fields', type: 'green', x: 4, y: 4, w: 30, h: 40 },
            { name: 'Forest', type: 'green', x: 40, y: 4, w: 56, h: 40 },
            { name: 'Fishing huts', type: 'building', x: 4, y: 50, w: 30, h: 16 },
            { name: 'Fishing harbour', type: 'square', x: 60, y: 82, w: 36, h: 14 },
          ],
        },
        {
          label: 'Today',
          features: [
            { name: 'Sea', type: 'water', x: 0, y: 80, w: 100, h: 20 },
            { name: 'Coast Road', type: 'road', x: 0, y: 70, w: 100, h: 8 },
            { name: 'Apartments', type: 'building', x: 4, y: 4, w: 30, h: 40 },
            { name: 'Golf course', type: 'green', x: 40, y: 4, w: 26, h: 40 },
            { name: 'Forest', type: 'green', x: 70, y: 4, w: 26, h: 40 },
            { name: 'Hotels', type: 'building', x: 4, y: 50, w: 30, h: 16 },
            { name: 'Beach café', type: 'building', x: 40, y: 50, w: 20, h: 16 },
            { name: 'Marina', type: 'square', x: 60, y: 82, w: 36, h: 14 },
          ],
        },
      ],
    },
  },
  {
    topic: 'health',
    prompt: `The maps show a city park in 2010 and today. ${SUMMARISE}`,
    figure: {
      kind: 'map',
      title: 'A city park in 2010 and today',
      plans: [
        {
          label: '2010',
          features: [
            { name: 'Path', type: 'road', x: 0, y: 46, w: 100, h: 8 },
            { name: 'Lake', type: 'water', x: 10, y: 10, w: 35, h: 30 },
            { name: 'Playground', type: 'square', x: 60, y: 10, w: 30, h: 25 },
            { name: 'Lawn', type: 'green', x: 10, y: 60, w: 80, h: 30 },
          ],
        },
        {
          label: 'Today',
          features: [
            { name: 'Path', type: 'road', x: 0, y: 46, w: 100, h: 8 },
            { name: 'Lake', type: 'water', x: 10, y: 10, w: 35, h: 30 },
            { name: 'Café', type: 'building', x: 60, y: 10, w: 30, h: 14 },
            { name: 'Playground', type: 'square', x: 60, y: 28, w: 30, h: 14 },
            { name: 'Lawn', type: 'green', x: 10, y: 60, w: 38, h: 30 },
            { name: 'Outdoor gym', type: 'square', x: 52, y: 60, w: 38, h: 14 },
            { name: 'Toilets', type: 'building', x: 52, y: 78, w: 16, h: 12 },
          ],
        },
      ],
    },
  },
  {
    topic: 'transport',
    prompt: `The maps show an airport in 2000 and today. ${SUMMARISE}`,
    figure: {
      kind: 'map',
      title: 'An airport in 2000 and today',
      plans: [
        {
          label: '2000',
          features: [
            { name: 'Runway', type: 'road', x: 0, y: 8, w: 100, h: 10 },
            { name: 'Terminal', type: 'building', x: 10, y: 40, w: 30, h: 20 },
            { name: 'Car park', type: 'square', x: 50, y: 40, w: 30, h: 20 },
            { name: 'Farmland', type: 'green', x: 10, y: 70, w: 80, h: 25 },
          ],
        },
        {
          label: 'Today',
          features: [
            { name: 'Runway', type: 'road', x: 0, y: 8, w: 100, h: 10 },
            { name: 'Second runway', type: 'road', x: 0, y: 24, w: 100, h: 8 },
            { name: 'Terminal 1', type: 'building', x: 10, y: 40, w: 30, h: 20 },
            { name: 'Terminal 2', type: 'building', x: 50, y: 40, w: 30, h: 20 },
            { name: 'Car park', type: 'building', x: 10, y: 70, w: 30, h: 20 },
            { name: 'Railway station', type: 'building', x: 50, y: 70, w: 20, h: 15 },
            { name: 'Hotel', type: 'building', x: 75, y: 70, w: 20, h: 15 },
          ],
        },
      ],
    },
  },
];
